// The plan's line numbers beside the box, each line a diagnostic names marked at its number.
// Only the lines in view are numbered, so that a key costs the same in a long plan as in a
// short one; the numbers are the program's (a loaded file's CRs that do not end a line start
// a line in the box that has none), of the whole plan where the box shows a part of it.
import {$} from './dom.js';
import {box, planText} from './box.js';
import {lineCount, linesOfPart, loneCrLines} from './parts.js';
import {shownBytes} from './source.js';

const gutter = $('plan-lines');
const view = gutter.firstElementChild;

const numbering = {
  marks: new Map(),  // line → {severity, says} of the latest run's diagnostics
  bytes: null,       // the loaded file's bytes that `unnumbered` is of
  unnumbered: [],    // lines of the box (from 0, of the whole plan) without a number
  pending: false,
};

// Lines of the box before the part shown, and the lines of the whole plan, as the box breaks them.
function boxLines() {
  const shown = lineCount(planText.value);
  if (!box.parts) return {before: 0, shown, all: shown};
  const {first, all} = linesOfPart(box.lines, box.shown, false);
  return {before: first - 1, shown, all};
}

function unnumberedLines() {
  const bytes = shownBytes();
  if (bytes !== numbering.bytes) {
    numbering.bytes = bytes;
    numbering.unnumbered = bytes ? loneCrLines(bytes) : [];
  }
  return numbering.unnumbered;
}

// The program's line of box line `at` (from 0), or 0 where it goes on the line above.
function planLine(at, unnumbered) {
  let [low, high] = [0, unnumbered.length];  // unnumbered lines before `at`: low, once they meet
  while (low < high) {
    const middle = (low + high) >> 1;
    if (unnumbered[middle] < at) low = middle + 1;
    else high = middle;
  }
  return unnumbered[low] === at ? 0 : at + 1 - low;
}

function renumber() {
  numbering.pending = false;
  const {before, shown, all} = boxLines();
  const unnumbered = unnumberedLines();
  const style = getComputedStyle(planText);
  const lineHeight = parseFloat(style.lineHeight);
  const top = parseFloat(style.paddingTop);
  const {scrollTop, clientHeight, clientTop} = planText;
  Object.assign(view.style, {top: `${clientTop}px`, height: `${clientHeight}px`});
  gutter.style.minWidth = `calc(${String(all).length}ch + 1.6rem)`;
  const first = Math.max(0, Math.floor((scrollTop - top) / lineHeight));
  const last = Math.min(shown - 1, Math.floor((scrollTop + clientHeight - top) / lineHeight));
  let n = 0;
  for (let at = first; at <= last; ++at, ++n) {
    const line = planLine(before + at, unnumbered);
    const row = view.children[n] ?? view.appendChild(document.createElement('div'));
    const mark = line ? numbering.marks.get(line) : undefined;
    const text = line ? String(line) : '';
    if (row.textContent !== text) row.textContent = text;
    row.className = mark ? mark.severity : '';
    if (mark) row.title = mark.says;
    else row.removeAttribute('title');
    row.style.top = `${top + at * lineHeight - scrollTop}px`;
  }
  while (view.children.length > n) view.lastElementChild.remove();
}

// The numbers again before the next frame: a frame's events cost one numbering.
export function renumberSoon() {
  if (numbering.pending) return;
  numbering.pending = true;
  requestAnimationFrame(renumber);
}

const kRank = {note: 0, warning: 1, error: 2};

// The latest run's diagnostics, each marked at its line: the gravest where a line has several.
export function markLines(diagnostics) {
  numbering.marks = new Map();
  for (const d of diagnostics) {
    if (d.line <= 0) continue;
    const mark = numbering.marks.get(d.line);
    const severity = mark && kRank[mark.severity] > kRank[d.severity] ? mark.severity : d.severity;
    numbering.marks.set(d.line, {severity, says: mark ? `${mark.says}\n${d.text}` : d.text});
  }
  renumberSoon();
}

planText.addEventListener('scroll', renumberSoon);
planText.addEventListener('input', renumberSoon);
new ResizeObserver(renumberSoon).observe(planText);
