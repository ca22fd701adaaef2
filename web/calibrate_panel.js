'use strict';
// Calibrating: what a counter read at the synthesizer's output for an entry of the tables
// gives the clock that makes that entry exact, worked out by the program's own code (the
// worker's calibrateClock, as vfotables --calibrate). "Use this clock" puts it in line 1 as an
// edit of the box, which the box's undo (Ctrl+Z) takes back.

const calibration = {
  entry: $('calibrate-entry'),
  wanted: $('calibrate-wanted'),
  measured: $('calibrate-measured'),
  asked: 0,     // the latest question, whose answer alone is shown
  line: null,   // the corrected line 1 shown, or null
  said: '',     // what the panel says while it shows no answer
};

// The entries of the latest run, kept as chosen where the same entry is still there.
function showCalibrationEntries(result) {
  const chosen = calibration.entry.value;
  calibration.entry.replaceChildren(new Option('None: type the wanted frequency', ''));
  for (const [i, r] of (result.rows ?? []).entries()) {
    calibration.entry.add(new Option(`${r.name}, ${kPointNames[r.point - 1]}: ${r.vfo}`, String(i)));
  }
  // The entry stays chosen while it is still the frequency in Wanted.
  const row = result.rows?.[Number(chosen)];
  calibration.entry.value = chosen !== '' && row?.vfo === calibration.wanted.value ? chosen : '';
  setText($('calibrate-unit'), unitWords(result.unit));
  calibrate(null);
}

async function calibrate(event) {
  if (event) calibration.said = '';
  const asked = ++calibration.asked;
  const [wanted, measured] = [calibration.wanted.value.trim(), calibration.measured.value.trim()];
  if (!wanted || !measured) {
    showCalibration(null);
    return;
  }
  const [start, end] = lineRange(box.value, 1);
  const answer = await askCalibration({text: `${box.value.slice(start, end)}\n`,
                                       bytePerCharacter: source.bytePerCharacter, wanted, measured});
  if (asked === calibration.asked) showCalibration(answer);
}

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

calibration.entry.addEventListener('change', (event) => {
  const row = results.latest?.rows?.[Number(calibration.entry.value)];
  if (calibration.entry.value !== '' && row) calibration.wanted.value = row.vfo;
  calibrate(event);
});
calibration.wanted.addEventListener('input', (event) => {
  calibration.entry.value = '';
  calibrate(event);
});
calibration.measured.addEventListener('input', calibrate);

// Line 1's number replaced as typing would: the box's input event runs the plan again.
$('calibrate-use').addEventListener('click', () => {
  const [start, end] = lineRange(box.value, 1);
  planText.focus({preventScroll: true});
  planText.setSelectionRange(start, end);
  document.execCommand('insertText', false, calibration.line);
  // The measurement was of the old clock: the next one is of the rebuilt firmware.
  calibration.measured.value = '';
  calibration.said = 'Line 1 holds the corrected clock: load the new tables into the ' +
    'firmware and measure again. Ctrl+Z in the box takes the change back.';
  showCalibration(null);
});
