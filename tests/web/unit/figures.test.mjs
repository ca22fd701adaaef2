// The page's own figures (web/figures.js): harmonics folded below half the clock, the bands a
// plan has, the chart's ticks and the step in plain decimals.
import assert from 'node:assert/strict';
import test from 'node:test';
import {folded, foldedRanges, bandRanges, ticks, plainDecimal} from '../../../web/figures.js';

test('a frequency folds to where the output shows it, below half the clock', () => {
  const cases = [[10, 100, 10], [50, 100, 50], [60, 100, 40], [100, 100, 0], [130, 100, 30],
                 [170, 100, 30], [250, 100, 50], [-10, 100, 10]];
  for (const [f, clock, expected] of cases) assert.equal(folded(f, clock), expected, `${f} of ${clock}`);
});

test('a harmonic range is split where it crosses a multiple of half the clock', () => {
  const cases = [
    {what: 'below half the clock', low: 10, high: 20, h: 2, expected: [[20, 40]]},
    {what: 'across half the clock', low: 20, high: 30, h: 2, expected: [[40, 50], [40, 50]]},
    {what: 'up to the clock and past it', low: 30, high: 40, h: 3, expected: [[0, 10], [0, 20]]},
    {what: 'a single point', low: 30, high: 30, h: 3, expected: [[10, 10]]},
    {what: 'above the clock and folded back', low: 45, high: 46, h: 3, expected: [[35, 38]]},
  ];
  for (const {what, low, high, h, expected} of cases) {
    const ranges = foldedRanges(low, high, h, 100).map(([a, b]) => [Math.round(a * 1e9) / 1e9, Math.round(b * 1e9) / 1e9]);
    assert.deepEqual(ranges, expected, what);
    for (const [a, b] of ranges) assert.ok(a >= 0 && b <= 50 && a <= b, `${what}: below half the clock`);
  }
});

test('only the bands the plan has are charted, each with its image', () => {
  const row = (name, line, vfoValue) => ({name, line, vfoValue});
  const rows = [row('160m', 4, 10810), row('160m', 5, 10905), row('160m', 6, 11000),
                row('band 2', 0, 0), row('band 2', 0, 0), row('band 2', 0, 0),
                row('80m', 7, 12500), row('80m', 0, 0), row('80m', 0, 0)];
  const bands = bandRanges(rows, 125000);
  assert.deepEqual(bands.map((b) => b.name), ['160m', '80m']);
  assert.deepEqual(bands[0].vfo, [[10810, 11000]]);
  assert.deepEqual(bands[0].image, [[114000, 114190]]);
  assert.deepEqual(bands[0].h2, [[21620, 22000]]);
});

test('ticks are round numbers from 0 to the clock, about as many as asked', () => {
  const cases = [[125000, 8, 20000, 0], [125, 4, 50, 0], [0.5, 5, 0.1, 1], [125000000, 8, 20000000, 0],
                 [100, 5, 20, 0], [125000, 5, 25000, 0], [0.5, 2, 0.25, 2], [0.9, 2, 0.5, 1]];
  for (const [top, count, step, decimals] of cases) {
    const scale = ticks(top, count);
    assert.equal(scale.decimals, decimals, `${top}: decimals`);
    assert.equal(scale.at[0], 0, `${top}: from 0`);
    assert.ok(Math.abs(scale.at[1] - step) < 1e-12, `${top}: a step of ${step} (${scale.at[1]})`);
    assert.ok(scale.at.at(-1) <= top * (1 + 1e-12) && scale.at.at(-1) + step > top, `${top}: up to the clock`);
  }
});

test('the step in plain decimals, never an exponent', () => {
  const cases = [[125 / 2 ** 32, '0.0000000291038'], [125000 / 2 ** 32, '0.0000291038'],
                 [125e6 / 2 ** 32, '0.0291038'], [1234.5678, '1234.57'], [0, '0']];
  for (const [value, text] of cases) assert.equal(plainDecimal(value, 6), text, String(value));
});
