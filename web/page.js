'use strict';
// The page's script: the plan goes from the box or a file to the program's core, which runs in
// a worker of its own (worker_client.js), and what comes back is shown (results.js,
// chart.js, file_notes.js); every byte of the include files, the report and the diagnostics
// comes from the core. This part puts a plan in the box and runs it.

const kTypingPause = 150;  // milliseconds without a keystroke before the tables are made again
const planFile = $('plan-file');
let typingTimer = 0;
let byCommand = false;  // the page itself is editing the box as the user would

function runTyped() {
  clearTimeout(typingTimer);
  request({text: box.value, bytePerCharacter: source.bytePerCharacter}, false);
}

// Shows a loaded file (or a large paste, as a Blob of its bytes) and runs it: the box holds
// its text, or a large file's start, read-only; the tables come from its bytes.
async function loadFile(blob, name) {
  const large = blob.size > kLargePlan;
  const bytes = large ? null : new Uint8Array(await blob.arrayBuffer());
  const shown = large ? previewOf(new Uint8Array(await blob.slice(0, kPreview + 4).arrayBuffer())) :
                        decodeBytes(bytes);
  source.file = {name, blob, bytes, size: blob.size, preview: large ? shown.bytes : null};
  source.bytePerCharacter = shown.bytePerCharacter;
  source.example = false;
  box.value = shown.text;
  planText.readOnly = large;
  showFileNotes(null);
  describeSource();
  request({blob}, true);
}

// Typed text in the box, and its run: the text as the box holds it, line ends made LFs.
function setTyped(text, bytePerCharacter, example = false) {
  const lines = text.replace(/\r\n?/g, '\n');
  source.file = null;
  source.bytePerCharacter = bytePerCharacter;
  source.example = example;
  planText.readOnly = false;
  box.value = lines;
  clearFileNotes();
  describeSource();
  // The run in a task of its own: handing a large plan to the worker takes a while too.
  clearTimeout(typingTimer);
  typingTimer = setTimeout(() => request({text: lines, bytePerCharacter}, false));
}

// A result of the core: shown if it is still the plan's.
function showRun(result, run) {
  showResult(result);
  showCalibrationEntries(result);
  if (run.look && source.file) showFileNotes(result.facts);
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
  if (source.file || source.example || source.aside) {
    source.file = null;
    source.example = false;
    source.aside = '';
    clearFileNotes();
    describeSource();
  }
  box.edited();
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
  const {file} = source;
  file.bytes = new Uint8Array(await file.blob.arrayBuffer());
  const shown = decodeBytes(file.bytes);
  box.value = shown.text;
  source.bytePerCharacter = shown.bytePerCharacter;
  planText.readOnly = false;
  showFileNotes(results.latest?.facts);
  restoreStatus();
  planText.focus();
});

// Start over keeps the plan before one click away; where the box holds typed UTF-8 whole, it
// also puts the example in as an edit of the box, which the box's own undo (Ctrl+Z) takes back.
$('start-over').addEventListener('click', () => {
  replacePlan(() => {
    if (!source.file && !source.bytePerCharacter && !box.parts && !planText.readOnly) {
      planText.focus();
      planText.select();
      byCommand = true;
      document.execCommand('insertText', false, examplePlan);
      byCommand = false;
    }
    setTyped(examplePlan, false, true);
  });
});

// A file saved as UTF-16, as UTF-8: its byte order mark says which UTF-16, else little-endian
// as Windows writes it.
async function convertUtf16() {
  const {file} = source;
  const bytes = new Uint8Array(await file.blob.arrayBuffer());
  const encoding = bytes[0] === 0xfe && bytes[1] === 0xff ? 'utf-16be' : 'utf-16le';
  const text = new TextDecoder(encoding).decode(bytes);
  const name = file.name.replace(/(\.txt)?$/i, ' (UTF-8)$1');
  await replacePlan(() => loadFile(new Blob([text]), name));
  planText.focus();
}

// --- Pasting and dropping ------------------------------------------------------------------
// A text box takes seconds to take in a megabyte, and a large plan belongs in parts: a paste
// or drop of more than a part's worth of text replaces the selection here, and the plan goes
// the way a loaded file goes; past kLargePlan characters, as a file of UTF-8. A dropped file
// is loaded. Either keeps the plan before it one click away.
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
    if (whole.length > kLargePlan && !source.bytePerCharacter) {
      await loadFile(new Blob([whole]), 'the pasted plan');
      return;
    }
    setTyped(whole, source.bytePerCharacter);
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
  if (results.latest) drawChart(results.latest);
});

restore();
