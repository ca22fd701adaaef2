// Comparing two include files (web/table_changes.js): each byte that differs, placed in its
// word, and the other text that differs, from the files' own text.
import assert from 'node:assert/strict';
import test from 'node:test';
import {tableChanges, tableLines} from '../../../web/table_changes.js';

const header = ';                                    input    VFO';
const word = (bytes, comment) => bytes.map((b, i) =>
  `            retlw    0${b}h${i === 0 ? `     ; ${comment}` : ''}`).concat('');
const file = (...words) => [header, ...words.flat()].join('\r\n');

const was = file(word(['53', '5C', '55', '16'], ' 1905.000  10905.000'),
                 word(['42', '3E', 'E8', '19'], ' 3650.000  12650.000'));

test('each retlw line is a byte of its word, least significant first, counted by the file\'s runs', () => {
  const lines = tableLines(was).filter((l) => l.value);
  assert.deepEqual(lines.map((l) => [l.word, l.byte, l.value]),
                   [[0, 0, '53'], [0, 1, '5C'], [0, 2, '55'], [0, 3, '16'],
                    [1, 0, '42'], [1, 1, '3E'], [1, 2, 'E8'], [1, 3, '19']]);
});

test('the bytes that differ, and the comments, each at its line, word and byte', () => {
  const cases = [
    ['the same file', was, []],
    ['a clock corrected: bytes only',
     file(word(['54', '5C', '55', '16'], ' 1905.000  10905.000'), word(['42', '3E', 'E8', '1A'], ' 3650.000  12650.000')),
     [{line: 2, word: 0, byte: 0, kind: 'byte', was: '53', now: '54'},
      {line: 10, word: 1, byte: 3, kind: 'byte', was: '19', now: '1A'}]],
    ['a frequency edited: its byte and its comment',
     file(word(['53', '5C', '55', '16'], ' 1905.000  10905.000'), word(['43', '3E', 'E8', '19'], ' 3650.010  12650.010')),
     [{line: 7, word: 1, byte: 0, kind: 'byte', was: '42', now: '43'},
      {line: 7, word: 1, byte: 0, kind: 'text', was: ';  3650.000  12650.000', now: ';  3650.010  12650.010'}]],
    ['a word fewer: its lines missing',
     file(word(['53', '5C', '55', '16'], ' 1905.000  10905.000')),
     [{line: 7, word: 1, byte: 0, kind: 'text', was: was.split('\r\n')[6], now: ''}]],
  ];
  for (const [name, now, expected] of cases) {
    const found = tableChanges(was, now);
    assert.deepEqual(found.slice(0, expected.length), expected, name);
    if (name !== 'a word fewer: its lines missing') assert.equal(found.length, expected.length, name);
  }
});
