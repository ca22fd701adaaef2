'use strict';
// The page's script. It hands the plan's bytes to the program's core and shows what comes
// back; every byte of the include files, the report and the diagnostics comes from the core.

const kFileNames = ['min.inc', 'mid.inc', 'max.inc'];
const kPointNames = ['lower', 'middle', 'upper'];
const kTypingPause = 300;  // milliseconds without a keystroke before the tables are made again

const planText = document.getElementById('plan');
const planFile = document.getElementById('plan-file');
const planSource = document.getElementById('plan-source');
const notes = document.getElementById('notes');
const diagnostics = document.getElementById('diagnostics');
const status = document.getElementById('status');
const report = document.getElementById('report');
const downloads = document.getElementById('downloads');
const links = kFileNames.map((name) => document.getElementById(name.replace('.', '-')));
const wordsPart = document.getElementById('words-part');
const step = document.getElementById('step');
const wordRows = document.querySelector('#words tbody');

// The plan is 8-bit text that the program never converts. A loaded file is used byte for
// byte until it is edited. Typed text becomes UTF-8, except after loading a file that is not
// UTF-8: then every character up to U+00FF stands for the byte of that value, so an edit
// keeps the file's other bytes as they were.
let fileBytes = null;
let fileName = '';
let bytePerCharacter = false;
let typingTimer = 0;

function encodePlan(text) {
  if (!bytePerCharacter) return new TextEncoder().encode(text);
  const bytes = [];
  for (const character of text) {
    const code = character.codePointAt(0);
    if (code <= 0xff) bytes.push(code);
    else bytes.push(...new TextEncoder().encode(character));
  }
  return Uint8Array.from(bytes);
}

// Text to show for bytes of the plan: UTF-8 where they are UTF-8, else a character per byte.
function decodeBytes(bytes) {
  try {
    return [new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(bytes), false];
  } catch {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return [text, true];
  }
}

// Selects line number `line` (from 1) of the plan in the text box and scrolls it into view.
function selectLine(line) {
  const lines = planText.value.split('\n');
  let start = 0;
  for (let i = 0; i < line - 1 && i < lines.length; ++i) start += lines[i].length + 1;
  planText.focus({preventScroll: true});
  planText.setSelectionRange(start, start + (lines[line - 1] ?? '').length);
  const lineHeight = parseFloat(getComputedStyle(planText).lineHeight);
  planText.scrollTop = Math.max(0, (line - 3) * lineHeight);
  planText.scrollIntoView({block: 'nearest'});
}

// The program's diagnostics, one a line in the form compilers use: a diagnostic about line N
// starts "bands.txt:N: " and selects that line when activated.
function showDiagnostics(bytes) {
  const lines = decodeBytes(bytes)[0].split('\n').filter((line) => line !== '');
  diagnostics.replaceChildren();
  for (const line of lines) {
    const item = document.createElement('li');
    const at = /^bands\.txt:(\d+): /.exec(line);
    if (at) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = line;
      button.addEventListener('click', () => selectLine(Number(at[1])));
      item.append(button);
    } else {
      item.textContent = line;
      item.className = 'whole-plan';
    }
    diagnostics.append(item);
  }
  notes.hidden = lines.length === 0;
}

function showFiles(files) {
  links.forEach((link, i) => {
    if (link.href) URL.revokeObjectURL(link.href);
    if (files.length) {
      link.href = URL.createObjectURL(new Blob([files[i]], {type: 'application/octet-stream'}));
    } else {
      link.removeAttribute('href');
    }
  });
  downloads.hidden = files.length === 0;
}

// Decimals that show a frequency to a hundredth of a step, and never fewer than the tables'.
function decimalsFor(stepSize) {
  return Math.min(20, Math.max(3, Math.ceil(-Math.log10(stepSize)) + 2));
}

function cell(row, text, className) {
  const td = row.insertCell();
  td.textContent = text;
  if (className) td.className = className;
}

function showWords(result) {
  wordRows.replaceChildren();
  wordsPart.hidden = !result.rows;
  if (!result.rows) return;
  const stepSize = result.clock / 2 ** 32;
  const decimals = decimalsFor(stepSize);
  step.textContent = `One step of the tuning word: clock ÷ 2³² = ${stepSize.toPrecision(6)}`;
  for (const r of result.rows) {
    const produced = r.word * result.clock / 2 ** 32;
    const difference = produced - r.vfoValue;
    const row = wordRows.insertRow();
    if (r.point === 1) row.className = 'band-start';
    cell(row, r.point === 1 ? String(r.band) : '', 'band');
    cell(row, kPointNames[r.point - 1]);
    cell(row, r.input, 'number');
    cell(row, r.vfo, 'number');
    cell(row, r.hex, 'number');
    cell(row, produced.toFixed(decimals), 'number');
    cell(row, (difference > 0 ? '+' : '') + difference.toFixed(decimals), 'number');
  }
}

function show(result) {
  report.textContent = result.report;
  report.hidden = !result.report;
  status.textContent = result.report ?
    'The program stops on this plan with this report; there is nothing to download:' :
    `Made ${kFileNames.join(', ')} (${result.files[0].length} bytes each): download them here.`;
  showFiles(result.files);
  showDiagnostics(result.diagnostics);
  showWords(result);
}

function describeSource() {
  planSource.textContent = fileBytes ?
    `From ${fileName}, ${fileBytes.length} bytes, used byte for byte until you edit it.` :
    `As typed, in ${bytePerCharacter ? 'the loaded file\'s one byte per character' : 'UTF-8'}.`;
}

VfoTables().then((core) => {
  // Each run is timed in the page's performance timeline: "vfotables core" for the core's
  // part, "vfotables run" for the whole run, showing the results included.
  function run() {
    const start = performance.now();
    clearTimeout(typingTimer);
    const result = core.makeTables(fileBytes ?? encodePlan(planText.value));
    performance.measure('vfotables core', {start});
    show(result);
    document.body.dataset.runs = Number(document.body.dataset.runs) + 1;
    performance.measure('vfotables run', {start});
  }

  planText.addEventListener('input', () => {
    fileBytes = null;
    describeSource();
    clearTimeout(typingTimer);
    typingTimer = setTimeout(run, kTypingPause);
  });

  planFile.addEventListener('change', async () => {
    const file = planFile.files[0];
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    planFile.value = '';  // so that loading the same file again runs again
    [planText.value, bytePerCharacter] = decodeBytes(bytes);
    fileBytes = bytes;
    fileName = file.name;
    describeSource();
    run();
  });

  run();
}, (error) => {
  status.textContent = `The tables' code did not load in this browser: ${error}`;
});
