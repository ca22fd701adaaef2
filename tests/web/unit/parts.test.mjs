// The parts' line arithmetic (web/parts.js): a plan cut into parts and joined again is the
// plan; lines and positions are found in the right part.
import assert from 'node:assert/strict';
import test from 'node:test';
import {splitIntoParts, lineCount, linesOfPart, partAt, partStart, lineRange, byteLineRange, loneCrLines}
  from '../../../web/parts.js';

const plans = {
  'short lines': Array.from({length: 50}, (_, i) => `line ${i}`).join('\n'),
  'ending in an LF': Array.from({length: 50}, (_, i) => `line ${i}`).join('\n') + '\n',
  'empty lines': '\n\n\nabc\n\n\n',
  'one long line': 'x'.repeat(100),
  'a long line among short ones': `a\nb\n${'y'.repeat(60)}\nc\nd`,
  'empty': '',
};

test('parts joined by LFs are the plan, each of whole lines and none empty after the last LF', () => {
  for (const [name, plan] of Object.entries(plans)) {
    for (const size of [1, 7, 16, 1000]) {
      const parts = splitIntoParts(plan, size);
      assert.equal(parts.join('\n'), plan, `${name}, parts of ${size}`);
      parts.slice(0, -1).forEach((part, i) =>
        assert.ok(part.length >= size, `${name}, part ${i} of ${size}: at least a part's size`));
      if (parts.length > 1) assert.notEqual(parts.at(-1), '', `${name}: no empty last part`);
    }
  }
});

test('the lines a part shows add up to the plan\'s lines', () => {
  for (const [name, plan] of Object.entries(plans)) {
    const parts = splitIntoParts(plan, 16);
    const counts = parts.map(lineCount);
    const endsWithLf = plan.endsWith('\n');
    let next = 1;
    parts.forEach((part, n) => {
      const {first, last, all} = linesOfPart(counts, n, endsWithLf);
      assert.equal(first, next, `${name}, part ${n}: starts where the one before ended`);
      assert.equal(all, plan.split('\n').length - (endsWithLf ? 1 : 0), `${name}: all lines`);
      assert.ok(last >= first - 1 && last <= all, `${name}, part ${n}: ${first} to ${last} of ${all}`);
      next = first + counts[n];
    });
  }
});

test('a position is in the part that holds it, a part\'s end in that part', () => {
  const parts = ['abc', 'de', 'fghi'];  // "abc\nde\nfghi"
  const lengths = parts.map((p) => p.length);
  const cases = [[0, 0, 0], [3, 0, 0], [4, 1, 4], [6, 1, 4], [7, 2, 7], [11, 2, 7], [99, 2, 7]];
  for (const [at, n, from] of cases) assert.deepEqual(partAt(lengths, at), {n, from}, `position ${at}`);
  assert.deepEqual([0, 1, 2].map((n) => partStart(lengths, n)), [0, 4, 7]);
});

test('a line of typed text, and past the last line none', () => {
  const text = 'clock=1\noffset=2\n\n1810';
  assert.deepEqual(lineRange(text, 1), [0, 7]);
  assert.deepEqual(lineRange(text, 2), [8, 16]);
  assert.deepEqual(lineRange(text, 3), [17, 17]);
  assert.deepEqual(lineRange(text, 4), [18, 22]);
  assert.equal(lineRange(text, 5), null);
});

test('a line of a file\'s bytes is counted by LFs, its line end\'s CRs left out', () => {
  const bytes = Buffer.from('clock=1\r\noffset=2\r\r\n19\r05\n\nlast');
  const line = (n) => {
    const range = byteLineRange(bytes, n);
    return range && bytes.subarray(...range).toString('latin1');
  };
  assert.deepEqual([1, 2, 3, 4, 5].map(line), ['clock=1', 'offset=2', '19\r05', '', 'last']);
  assert.equal(line(6), null);
});

test('the box lines a CR that ends no line starts, as the box breaks the file\'s text', () => {
  const cases = {
    'clock=1\noffset=2\n': [],
    'clock=1\r\noffset=2\r\n': [],
    'clock=1\roffset=2\r1810\r\n': [1, 2],
    'a\r\r\nb\n\rc\r': [1, 4, 5],
    '\r\r': [1, 2],
  };
  for (const [text, lines] of Object.entries(cases)) {
    const bytes = Buffer.from(text, 'latin1');
    assert.deepEqual(loneCrLines(bytes), lines, JSON.stringify(text));
    // Each of them is a line the box makes of a CR alone.
    const boxLines = text.replace(/\r\n?/g, '\n').split('\n');
    assert.equal(boxLines.length - lines.length, text.split('\n').length, JSON.stringify(text));
  }
});
