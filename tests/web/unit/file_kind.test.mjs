// Which UTF-16 a loaded file is (web/file_kind.js): by its byte order mark, else by where its
// NULs stand; a plan with a stray NUL is no UTF-16.
import assert from 'node:assert/strict';
import test from 'node:test';
import {utf16Encoding} from '../../../web/file_kind.js';

const little = (text) => new Uint8Array(Buffer.from(text, 'utf16le'));
const big = (text) => little(text).map((_, i, bytes) => bytes[i ^ 1]);
const plan = 'clock=125000\r\noffset=0\r\n1810\r\n';

test('UTF-16 of either byte order, with or without a byte order mark', () => {
  for (const [bytes, encoding] of [[little(`\ufeff${plan}`), 'utf-16le'], [little(plan), 'utf-16le'],
                                   [big(`\ufeff${plan}`), 'utf-16be'], [big(plan), 'utf-16be'],
                                   [little('\ufeffé€'), 'utf-16le'], [big('\ufeffé€'), 'utf-16be']]) {
    assert.equal(utf16Encoding(bytes), encoding, Buffer.from(bytes).toString('hex'));
  }
});

test('a plan with a NUL at its start or among its lines is not UTF-16', () => {
  for (const text of [`\0${plan}`, `c\0${plan}`, `${plan}\0\0`, plan, '', 'c']) {
    assert.equal(utf16Encoding(new Uint8Array(Buffer.from(text, 'latin1'))), '', JSON.stringify(text));
  }
});
