// Calibrating: what a counter read at the synthesizer's output for an entry of the tables
// gives the clock that makes that entry exact, worked out by the program's own code (the
// worker's clockFor, as vfotables --calibrate). "Use this clock" puts it in line 1 as an
// edit of the box; the panel then shows line 1 before and after, with a button that takes
// the change back (and puts it in again), since a phone has no Ctrl+Z.
import {$, setText, unitWords} from './dom.js';
import {box, planText} from './box.js';
import {lineRange} from './parts.js';
import {latestResult} from './results.js';
import {isBytePerCharacter} from './source.js';

const calibration = {
  entry: $('calibrate-entry'),
  wanted: $('calibrate-wanted'),
  measured: $('calibrate-measured'),
  asked: 0,     // the latest question, whose answer alone is shown
  line: null,   // the corrected line 1 shown, or null
  said: '',     // what the panel says while it shows no answer
  used: null,   // {before, after} of line 1 once the corrected clock went in
  ask: null,    // the worker's calibration
};

// A number as a phone's keypad types it: a decimal comma is the point.
const asTyped = (text) => (/^[+-]?\d*,\d*$/.test(text) ? text.replace(',', '.') : text);

// The entries of the latest run, kept as chosen where the same entry is still there.
export function showCalibrationEntries(result) {
  const chosen = calibration.entry.value;
  calibration.entry.replaceChildren(new Option('None: type the wanted frequency', ''));
  for (const [i, r] of (result.rows ?? []).entries()) {
    calibration.entry.add(new Option(`${r.name}, ${r.pointName}: ${r.vfoExact}`, String(i)));
  }
  // The entry stays chosen while it is still the frequency in Wanted.
  const row = result.rows?.[Number(chosen)];
  calibration.entry.value = chosen !== '' && row?.vfoExact === calibration.wanted.value ? chosen : '';
  setText($('calibrate-unit'), unitWords(result.unit));
  calibrate(null);
}

async function calibrate(event) {
  if (event) calibration.said = '';
  const asked = ++calibration.asked;
  const [wanted, measured] = [calibration.wanted.value.trim(), calibration.measured.value.trim()].map(asTyped);
  if (!wanted || !measured) {
    showCalibration(null);
    return;
  }
  // The whole plan: Wanted may be a VFO frequency of the tables, which the plan gives exactly.
  const answer = await calibration.ask({text: box.value, bytePerCharacter: isBytePerCharacter(),
                                        wanted, measured});
  if (asked === calibration.asked) showCalibration(answer);
}

const lineOne = () => {
  const [start, end] = lineRange(box.value, 1);
  return box.value.slice(start, end);
};

// The core's words, which the program prints after its name, as a sentence of their own.
const sentence = (words) => (words ? `${words[0].toUpperCase()}${words.slice(1)}.` : '');

function showCalibration(answer) {
  const ok = answer?.status === 0;
  calibration.line = ok ? answer.line : null;
  const editable = !box.parts && !planText.readOnly;
  let words = calibration.said;
  if (ok) {
    const ppm = Number(Math.abs(answer.ppm).toPrecision(3));
    words = answer.ppm === 0 ? sentence(answer.note) :
      `The clock is ${ppm} ppm ${answer.ppm > 0 ? 'fast' : 'slow'}. Line 1 with the corrected ` +
      `clock:${editable ? '' : ' (the box cannot edit this plan here: copy the line into it)'}`;
  } else if (answer) {
    words = sentence(answer.error);
  }
  setText($('calibrate-words'), words);
  setText($('calibrate-line'), calibration.line ?? '');
  $('calibrate-line').hidden = !ok;
  setText($('calibrate-note'), ok && answer.ppm !== 0 ? sentence(answer.note) : '');
  $('calibrate-use').hidden = !ok || !editable || answer.ppm === 0;
}

// Line 1 replaced as typing would: the box's input event runs the plan again, and the box's
// own undo takes it back too. The focus stays where the user is.
function putInLineOne(text) {
  const here = document.activeElement;
  const [start, end] = lineRange(box.value, 1);
  planText.focus({preventScroll: true});
  planText.setSelectionRange(start, end);
  document.execCommand('insertText', false, text);
  here?.focus({preventScroll: true});
}

// Line 1 before and after the corrected clock went in, and the button that goes between them.
function showUsed() {
  const {used} = calibration;
  $('calibrate-used').hidden = !used;
  if (!used) return;
  const now = lineOne();
  setText($('calibrate-before'), used.before);
  setText($('calibrate-after'), used.after);
  const back = now === used.after;
  setText($('calibrate-used-words'), back ? 'Line 1 now holds the corrected clock:' :
    now === used.before ? 'Line 1 holds the clock it had before again:' :
    'Line 1 has been edited since the corrected clock went in:');
  const toggle = $('calibrate-toggle');
  toggle.hidden = !back && now !== used.before;
  setText(toggle, back ? 'Take the corrected clock back' : 'Use the corrected clock again');
}

// The worker's calibration as `ask`, and keeping's `keepPlanBefore`, which keeps the plan the
// corrected clock changes.
export function startCalibratePanel(ask, keepPlanBefore) {
  calibration.ask = ask;
  calibration.entry.addEventListener('change', (event) => {
    const row = latestResult()?.rows?.[Number(calibration.entry.value)];
    if (calibration.entry.value !== '' && row) calibration.wanted.value = row.vfoExact;
    calibrate(event);
  });
  calibration.wanted.addEventListener('input', (event) => {
    calibration.entry.value = '';
    calibrate(event);
  });
  calibration.measured.addEventListener('input', calibrate);
  $('calibrate-use').addEventListener('click', () => {
    calibration.used = {before: lineOne(), after: calibration.line};
    keepPlanBefore();
    // The toggle takes the place of the button under the user's finger and focus.
    $('calibrate-used').hidden = false;
    $('calibrate-toggle').hidden = false;
    $('calibrate-toggle').focus({preventScroll: true});
    putInLineOne(calibration.line);
    // The measurement was of the old clock: the next one is of the rebuilt firmware.
    calibration.measured.value = '';
    calibration.said = 'Load the new tables into the firmware and measure again.';
    showCalibration(null);
    showUsed();
  });
  $('calibrate-toggle').addEventListener('click', () => {
    const {used} = calibration;
    putInLineOne(lineOne() === used.after ? used.before : used.after);
    showUsed();
  });
  return {
    // After each edit of the box: the before and after stay true.
    edited() {
      if (calibration.used) showUsed();
    },
    // A plan that replaces the box's: its line 1 owes nothing to the calibration.
    replaced() {
      calibration.used = null;
      showUsed();
    },
  };
}
