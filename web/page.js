// The page: the plan goes from the box or a file to the program's core, which runs in a
// worker of its own (worker_client.js), and what comes back is shown (results.js, chart.js,
// file_notes.js); every byte of the include files, the report and the diagnostics comes from
// the core. This module wires the others together, and puts a plan in the box (loading,
// typing, pasting, dropping, starting over) and runs it.
import {$} from './dom.js';
import {decodeBytes} from './plan_text.js';
import {kLargePlan, kPreview, previewOf, loadedFile, isBytePerCharacter, isExample, hasAside,
        setSource, setFileBytes, typedFromNowOn} from './source.js';
import {box, planText, examplePlan, kPart, whenShown} from './box.js';
import {markLines, renumberSoon} from './line_numbers.js';
import {showFileNotes, clearFileNotes, fileTrouble} from './file_notes.js';
import {utf16Encoding} from './file_kind.js';
import {showResult, latestResult, sayStatus, restoreStatus, showScrollSign} from './results.js';
import {drawChart} from './chart.js';
import {showChanges} from './changes.js';
import {startKeeping, saveSoon, replacePlan, keepPlanBefore} from './keeping.js';
import {startWorker} from './worker_client.js';
import {showCalibrationEntries, startCalibratePanel} from './calibrate_panel.js';

const kTypingPause = 150;  // milliseconds without a keystroke before the tables are made again
const planFile = $('plan-file');
const status = $('status');
const worker = startWorker({onResult: showRun, onStatus: sayStatus});
const calibratePanel = startCalibratePanel(worker.askCalibration, keepPlanBefore);
const remedies = {convertUtf16, convertLineEnds};
whenShown(renumberSoon);
let typingTimer = 0;
let byCommand = false;  // the page itself is editing the box as the user would

function runTyped() {
  clearTimeout(typingTimer);
  worker.request({text: box.value, bytePerCharacter: isBytePerCharacter()}, false);
}

// Shows a loaded file (or a large paste, as a Blob of its bytes) and runs it: the box holds
// its text, or a large file's start, read-only; the tables come from its bytes.
async function loadFile(blob, name) {
  const large = blob.size > kLargePlan;
  const bytes = large ? null : new Uint8Array(await blob.arrayBuffer());
  const shown = large ? previewOf(new Uint8Array(await blob.slice(0, kPreview + 4).arrayBuffer())) :
                        decodeBytes(bytes);
  setSource({file: {name, blob, bytes, size: blob.size, preview: large ? shown.bytes : null},
             bytePerCharacter: shown.bytePerCharacter});
  box.value = shown.text;
  planText.readOnly = large;
  showFileNotes(null, remedies);
  calibratePanel.replaced();
  worker.request({blob}, true);
}

// Typed text in the box, and its run: the text as the box holds it, line ends made LFs.
function setTyped(text, bytePerCharacter, example = false) {
  const lines = text.replace(/\r\n?/g, '\n');
  setSource({bytePerCharacter, example});
  planText.readOnly = false;
  box.value = lines;
  clearFileNotes();
  calibratePanel.replaced();
  // The run in a task of its own: handing a large plan to the worker takes a while too.
  clearTimeout(typingTimer);
  typingTimer = setTimeout(() => worker.request({text: lines, bytePerCharacter}, false));
}

// A result of the core: shown if it is still the plan's.
function showRun(result, run) {
  showResult(result, loadedFile() ? fileTrouble(result.facts) : '');
  markLines(result.diagnostics);
  showChanges(result);
  drawChart(result);
  showCalibrationEntries(result);
  if (run.look && loadedFile()) showFileNotes(result.facts, remedies);
  // A loaded file's outcome is what the user waits for: where the results column stands below
  // the plan (a phone), bring its start into view.
  if (run.look && status.getBoundingClientRect().top > innerHeight * 0.6) {
    status.scrollIntoView({block: 'start'});
  }
  const planDownload = $('plan-download');
  if (planDownload.href) URL.revokeObjectURL(planDownload.href);
  planDownload.href = URL.createObjectURL(result.plan);
  document.body.dataset.runs = Number(document.body.dataset.runs) + 1;
}

planText.addEventListener('input', () => {
  if (byCommand) return;
  if (loadedFile() || isExample() || hasAside()) {
    typedFromNowOn();
    clearFileNotes();
  }
  box.edited();
  calibratePanel.edited();
  clearTimeout(typingTimer);
  typingTimer = setTimeout(runTyped, kTypingPause);
  saveSoon();
});

planFile.addEventListener('change', () => {
  const chosen = planFile.files[0];
  if (!chosen) return;
  planFile.value = '';  // so that loading the same file again runs again
  replacePlan(() => loadFile(chosen, chosen.name));
});

// A plan from storage or the one before: {blob, name}, kept {bytes, name} or {text, ...}.
async function openPlan(plan) {
  if (plan.blob) return loadFile(plan.blob, plan.name);
  if (plan.bytes !== undefined) {
    return loadFile(new Blob([Uint8Array.from(plan.bytes, (c) => c.charCodeAt(0))]), plan.name);
  }
  setTyped(plan.text, plan.bytePerCharacter, plan.example);
}

$('edit-large').addEventListener('click', async () => {
  const file = loadedFile();
  const bytes = new Uint8Array(await file.blob.arrayBuffer());
  const shown = decodeBytes(bytes);
  setFileBytes(bytes, shown.bytePerCharacter);
  box.value = shown.text;
  planText.readOnly = false;
  showFileNotes(latestResult()?.facts, remedies);
  restoreStatus();
  planText.focus();
});

// Start over keeps the plan before one click away; where the box holds typed UTF-8 whole, it
// also puts the example in as an edit of the box, which the box's own undo (Ctrl+Z) takes back.
$('start-over').addEventListener('click', () => {
  replacePlan(() => {
    if (!loadedFile() && !isBytePerCharacter() && !box.parts && !planText.readOnly) {
      planText.focus();
      planText.select();
      byCommand = true;
      document.execCommand('insertText', false, examplePlan);
      byCommand = false;
    }
    setTyped(examplePlan, false, true);
  });
});

// A file saved as UTF-16, as UTF-8: its byte order mark or its NULs say which UTF-16, else
// little-endian as Windows writes it.
async function convertUtf16() {
  const file = loadedFile();
  const bytes = new Uint8Array(await file.blob.arrayBuffer());
  const encoding = utf16Encoding(bytes) || 'utf-16le';
  const text = new TextDecoder(encoding).decode(bytes);
  const name = file.name.replace(/(\.txt)?$/i, ' (UTF-8)$1');
  await replacePlan(() => loadFile(new Blob([text]), name));
  planText.focus();
}

// A file whose lines end in CR alone, with LFs instead.
async function convertLineEnds() {
  const file = loadedFile();
  const bytes = new Uint8Array(await file.blob.arrayBuffer()).map((byte) => (byte === 13 ? 10 : byte));
  const name = file.name.replace(/(\.txt)?$/i, ' (LF)$1');
  await replacePlan(() => loadFile(new Blob([bytes]), name));
  planText.focus();
}

// --- Pasting and dropping ------------------------------------------------------------------
// A text box takes seconds to take in a megabyte, and a large plan belongs in parts: a paste
// or drop of more than a part's worth of text replaces the selection here, and the plan is
// shown in parts, editable whatever its size. A dropped file is loaded. Either keeps the plan
// before it one click away.
function takeText(text) {
  if (text.length <= kPart) return false;
  const [start, end] = box.selection();
  // The rest in a task of its own, after the browser's own work on the event.
  setTimeout(() => replaceSelection(start, end, text));
  return true;
}

function replaceSelection(start, end, text) {
  const plan = box.value;
  const pasted = text.replace(/\r\n?/g, '\n');
  const whole = plan.slice(0, start) + pasted + plan.slice(end);
  replacePlan(async () => {
    setTyped(whole, isBytePerCharacter());
    box.select(start + pasted.length, start + pasted.length);
  });
}

planText.addEventListener('paste', (event) => {
  if (planText.readOnly) return;
  if (takeText(event.clipboardData.getData('text/plain'))) event.preventDefault();
});

planText.addEventListener('dragover', (event) => {
  if (event.dataTransfer.types.includes('Files')) event.preventDefault();
});

planText.addEventListener('drop', (event) => {
  const dropped = event.dataTransfer.files[0];
  if (dropped) {
    event.preventDefault();
    replacePlan(() => loadFile(dropped, dropped.name));
  } else if (!planText.readOnly && takeText(event.dataTransfer.getData('text/plain'))) {
    event.preventDefault();
  }
});

addEventListener('resize', () => {
  showScrollSign();
  if (latestResult()) drawChart(latestResult());
});

startKeeping(openPlan).then((restored) => {
  if (!restored) runTyped();
});
