// The box, a part at a time. A text box lays out all of its text again at every keystroke:
// for a plan of a megabyte a browser takes a quarter of a second a key. A plan longer than
// kWholeInBox characters is shown in parts of whole lines, about kPart characters each; the
// plan is its parts joined by LFs, and the box holds the one shown. Text goes in with its
// line ends made LFs, as a text box makes them.
import {$} from './dom.js';
import {splitIntoParts, lineCount, linesOfPart, partAt, partStart, lineRange, byteLineRange} from './parts.js';
import {utf8, characterPerByte} from './plan_text.js';
import {shownBytes, isBytePerCharacter} from './source.js';

export const kWholeInBox = 64 * 1024;
export const kPart = 32 * 1024;
export const planText = $('plan');
export const examplePlan = planText.defaultValue;
const whenShownCalls = [];  // each called when the box shows other text than an edit made

export function whenShown(call) {
  whenShownCalls.push(call);
}

export const box = {
  parts: null,  // null while the box holds the whole plan
  lines: [],    // lines of each part
  shown: 0,     // the part in the box

  get value() {
    if (!this.parts) return planText.value;
    this.keepEdits();
    return this.parts.join('\n');
  },

  set value(text) {
    const parts = splitIntoParts(text.replace(/\r\n?/g, '\n'), kPart);
    if (text.length <= kWholeInBox || parts.length === 1) {
      this.parts = null;
      planText.value = text;
      $('box-part').hidden = true;
      $('box-lines').textContent = '';
      whenShownCalls.forEach((call) => call());
      return;
    }
    this.parts = parts;
    this.lines = parts.map(lineCount);
    this.display(0);
  },

  keepEdits() {
    this.parts[this.shown] = planText.value;
    this.lines[this.shown] = lineCount(planText.value);
  },

  // After each edit in the box.
  edited() {
    if (!this.parts) return;
    this.keepEdits();
    this.describe();
  },

  // Shows part `n`, keeping the edits to the part shown before.
  show(n) {
    this.keepEdits();
    this.display(n);
  },

  display(n) {
    this.shown = n;
    planText.value = this.parts[n];
    planText.scrollTop = 0;
    const [earlier, later] = [$('part-earlier'), $('part-later')];
    earlier.disabled = n === 0;
    later.disabled = n === this.parts.length - 1;
    // A button that turns disabled under the keyboard's focus would drop it.
    if (document.activeElement?.disabled) (earlier.disabled ? later : earlier).focus();
    $('box-part').hidden = false;
    this.describe();
    whenShownCalls.forEach((call) => call());
  },

  describe() {
    const {first, last, all} = linesOfPart(this.lines, this.shown, this.parts.at(-1).endsWith('\n'));
    const shown = (number) => number.toLocaleString('en');
    $('box-lines').textContent = `The box shows lines ${shown(first)} to ${shown(last)} of the ` +
      `plan's ${shown(all)}, part ${this.shown + 1} of ${this.parts.length}: the plan is too ` +
      'long to edit in one piece.';
  },

  // Where the box's selection is in the plan, [start, end].
  selection() {
    const from = this.parts ? partStart(this.parts.map((p) => p.length), this.shown) : 0;
    return [from + planText.selectionStart, from + planText.selectionEnd];
  },

  // Selects characters `start` to `end` of the plan, showing the part they start in, and
  // returns the line of the box the selection starts on.
  select(start, end) {
    let from = 0;
    if (this.parts) {
      this.keepEdits();
      const at = partAt(this.parts.map((p) => p.length), start);
      from = at.from;
      if (at.n !== this.shown) this.display(at.n);
    }
    planText.setSelectionRange(start - from, Math.min(end - from, planText.value.length));
    return lineCount(planText.value.slice(0, start - from));
  },
};
$('part-earlier').addEventListener('click', () => box.show(box.shown - 1));
$('part-later').addEventListener('click', () => box.show(box.shown + 1));

// --- Lines of the plan in the box ----------------------------------------------------------
// Where line `line` (from 1) of the plan is in the box: a loaded file's lines are its LFs',
// which the box may break elsewhere (at a lone CR); typed text's are the box's own.
export function boxRangeOfLine(line) {
  const bytes = shownBytes();
  if (!bytes) return lineRange(box.value, line);
  const range = byteLineRange(bytes, line);
  return range && range.map(boxPosition);
}

// The box position of byte `at` of the loaded file: its text before, decoded as the whole
// file is, line ends as the box has them.
export function boxPosition(at) {
  const before = shownBytes().subarray(0, at);
  const text = isBytePerCharacter() ? characterPerByte(before) : utf8.decode(before);
  return Math.min(box.value.length, text.replace(/\r\n?/g, '\n').length);
}

export function selectInBox([start, end]) {
  planText.focus({preventScroll: true});
  const line = box.select(start, end);
  const lineHeight = parseFloat(getComputedStyle(planText).lineHeight);
  planText.scrollTop = Math.max(0, (line - 3) * lineHeight);
  planText.scrollIntoView({block: 'nearest'});
}
