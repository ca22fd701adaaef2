// The arithmetic of a long plan shown in parts of whole lines: where the parts start and end,
// which lines a part holds, which part holds a position, and where a line of the plan is.
// Pure functions of text and bytes, without the page, so that they are tested on their own.

// Text (its line ends LFs) cut into parts of whole lines, each about `size` characters; the
// plan is the parts joined by LFs. A part never starts after the last LF: it would be empty.
export function splitIntoParts(text, size) {
  const parts = [];
  for (let start = 0; ;) {
    const lf = text.indexOf('\n', start + size);
    const end = lf === -1 || lf === text.length - 1 ? text.length : lf;
    parts.push(text.slice(start, end));
    if (end === text.length) return parts;
    start = end + 1;
  }
}

// Lines of text: one more than its LFs.
export function lineCount(text) {
  let count = 1;
  for (let lf = text.indexOf('\n'); lf !== -1; lf = text.indexOf('\n', lf + 1)) ++count;
  return count;
}

// The lines of the plan that part `n` shows, {first, last, all}, from each part's line count;
// an LF that ends the plan ends its last line, and no line follows it.
export function linesOfPart(counts, n, endsWithLf) {
  const sum = (list) => list.reduce((total, count) => total + count, 0);
  const first = 1 + sum(counts.slice(0, n));
  const all = sum(counts) - (endsWithLf ? 1 : 0);
  return {first, last: Math.min(all, first + counts[n] - 1), all};
}

// The part that holds position `at` of the plan, and where that part starts in it: a
// position at a part's end (before the LF that joins it to the next) is in that part.
export function partAt(lengths, at) {
  let n = 0;
  let from = 0;
  while (n < lengths.length - 1 && at > from + lengths[n]) {
    from += lengths[n] + 1;
    ++n;
  }
  return {n, from};
}

// Where part `n` starts in the plan.
export function partStart(lengths, n) {
  let from = 0;
  for (let i = 0; i < n; ++i) from += lengths[i] + 1;
  return from;
}

// Characters [start, end] of line `line` (from 1) of text whose line ends are LFs, or null
// past its last line.
export function lineRange(text, line) {
  let start = 0;
  for (let n = 1; n < line; ++n) {
    const lf = text.indexOf('\n', start);
    if (lf === -1) return null;
    start = lf + 1;
  }
  const lf = text.indexOf('\n', start);
  return [start, lf === -1 ? text.length : lf];
}

// Bytes [start, end] of line `line` (from 1) of a file as the program counts its lines, by
// LFs, without the CRs of its line end; or null past its last line.
export function byteLineRange(bytes, line) {
  let start = 0;
  for (let n = 1; n < line; ++n) {
    const lf = bytes.indexOf(10, start);
    if (lf === -1) return null;
    start = lf + 1;
  }
  let end = bytes.indexOf(10, start);
  if (end === -1) end = bytes.length;
  while (end > start && bytes[end - 1] === 13) --end;
  return [start, end];
}

// The lines of the box (from 0) that a file's bytes start after a CR that does not end a line:
// the box breaks a line at every CR, the program only at LFs, so these lines have no number
// of their own. Increasing; empty for a file without such CRs, as nearly every file is.
export function loneCrLines(bytes) {
  const found = [];
  let boxLine = 0;
  let counted = 0;  // bytes whose LFs are in boxLine
  for (let cr = bytes.indexOf(13); cr !== -1; cr = bytes.indexOf(13, cr + 1)) {
    if (bytes[cr + 1] === 10) continue;
    for (let lf = bytes.indexOf(10, counted); lf !== -1 && lf < cr; lf = bytes.indexOf(10, lf + 1)) ++boxLine;
    counted = cr;
    found.push(++boxLine);
  }
  return found;
}
