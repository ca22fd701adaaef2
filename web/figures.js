// The figures the page works out itself, for reading only: where a band's image and
// harmonics land, the chart's ticks, and how the words table and the step are written. Pure
// functions, without the page, so that they are tested on their own.

// Where frequency f of the synthesizer's output appears below half the clock.
export function folded(f, clock) {
  const r = ((f % clock) + clock) % clock;
  return r > clock / 2 ? clock - r : r;
}

// The ranges [from, to] that h times [low, high] covers once folded below half the clock: a
// range that crosses a multiple of half the clock is split where it folds.
export function foldedRanges(low, high, h, clock) {
  const half = clock / 2;
  const a = h * low;
  const b = h * high;
  const ranges = [];
  for (let start = a; start < b && ranges.length < 64;) {
    const edge = Math.min(b, (Math.floor(start / half) + 1) * half);
    const x = folded(start, clock);
    const y = folded(edge, clock);
    ranges.push([Math.min(x, y), Math.max(x, y)]);
    start = edge;
  }
  if (ranges.length === 0) {
    const x = folded(a, clock);
    ranges.push([x, x]);
  }
  return ranges;
}

// The bands the plan has (a band none of whose entries a plan line gave is left out), each
// with its VFO range, its first image (clock − VFO) and 2·VFO and 3·VFO folded, from the
// words table's rows (three a band, in order).
export function bandRanges(rows, clock) {
  const bands = [];
  for (let i = 0; i < rows.length; i += 3) {
    const points = rows.slice(i, i + 3);
    if (points.every((r) => !(r.line > 0))) continue;
    const values = points.map((r) => r.vfoValue);
    const low = Math.min(...values);
    const high = Math.max(...values);
    bands.push({name: rows[i].name, low, high,
                vfo: [[low, high]],
                image: [[clock - high, clock - low]],
                h2: foldedRanges(low, high, 2, clock),
                h3: foldedRanges(low, high, 3, clock)});
  }
  return bands;
}

// Ticks of an axis from 0 to `top`: multiples of 1, 2, 2.5 or 5 times a power of ten, about
// `count` of them, and the decimals their labels need.
export function ticks(top, count) {
  const rough = top / count;
  const power = Math.floor(Math.log10(rough));
  const mantissa = [1, 2, 2.5, 5, 10].find((m) => m * 10 ** power >= rough);
  const step = mantissa * 10 ** power;
  const decimals = Math.max(0, -power - (mantissa === 10 ? 1 : 0) + (mantissa === 2.5 ? 1 : 0));
  const at = [];
  for (let k = 0; k * step <= top * (1 + 1e-12); ++k) at.push(k * step);
  return {at, decimals};
}

// A positive number in plain decimals with `significant` digits: 0.0000000291038, never
// 2.91038e-8.
export function plainDecimal(value, significant) {
  if (!(value > 0)) return String(value);
  const decimals = Math.max(0, significant - 1 - Math.floor(Math.log10(value)));
  return value.toFixed(Math.min(100, decimals));
}

// Decimals of the words table's produced frequencies: a hundredth of a step of the tuning
// word, and never fewer than the include files' three.
export function tableDecimals(stepSize) {
  return Math.min(20, Math.max(3, Math.ceil(-Math.log10(stepSize)) + 2));
}
