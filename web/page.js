'use strict';
// The page's script. It hands the plan's bytes to the program's core, which runs in a worker
// of its own, and shows what comes back; every byte of the include files, the report and the
// diagnostics comes from the core.

const kFileNames = ['min.inc', 'mid.inc', 'max.inc'];
const kPointNames = ['lower', 'middle', 'upper'];
const kTypingPause = 150;  // milliseconds without a keystroke before the tables are made again
const kSavePause = 1000;  // and before the plan is kept in local storage
const kLargePlan = 4 * 1024 * 1024;  // bytes; a larger file is shown read-only, from its start
const kPreview = 16 * 1024;  // bytes of a large file shown in the box
const kStorageKey = 'vfotables plan';
// Characters or bytes of a plan kept in local storage, which writes while the page waits: a
// megabyte takes it a fifth of a second.
const kKeepable = 256 * 1024;

const $ = (id) => document.getElementById(id);
const planText = $('plan');
const planFile = $('plan-file');
const planSource = $('plan-source');
const fileNotes = $('file-notes');
const fileNoteList = $('file-note-list');
const editLarge = $('edit-large');
const keepState = $('keep-state');
const planDownload = $('plan-download');
const notes = $('notes');
const diagnosticList = $('diagnostics');
const status = $('status');
const causeBody = $('cause-body');
const causeWords = $('cause-words');
const causeLine = $('cause-line');
const report = $('report');
const made = $('made');
const warningsLine = $('warnings-line');
const links = kFileNames.map((name) => $(name.replace('.', '-')));
const wordsPart = $('words-part');
const wordsTable = $('words');
const wordsScroll = wordsTable.parentElement;
const scrollSign = $('scroll-sign');
const stepText = $('step');
const chartPart = $('chart-part');
const chart = $('chart');
const chartText = $('chart-text');
const examplePlan = planText.defaultValue;

// --- The box, a part at a time ------------------------------------------------------------
// A text box lays out all of its text again at every keystroke: for a plan of a megabyte a
// browser takes a quarter of a second a key. A plan longer than kWholeInBox characters is
// shown in parts of whole lines, about kPart characters each; the plan is its parts joined
// by line ends, and the box holds the one shown. Text goes in with its line ends made LFs,
// as a text box makes them.
const kWholeInBox = 64 * 1024;
const kPart = 32 * 1024;
const boxPart = $('box-part');
const boxLines = $('box-lines');
const box = {
  parts: null,  // null while the box holds the whole plan
  lines: [],    // lines of each part
  shown: 0,

  get value() {
    if (!this.parts) return planText.value;
    this.keepEdits();
    return this.parts.join('\n');
  },

  set value(text) {
    const lines = text.replace(/\r\n?/g, '\n');
    this.parts = [];
    for (let start = 0; ;) {
      // A part never starts after the plan's last LF: it would be empty.
      const lf = lines.indexOf('\n', start + kPart);
      const end = lf === -1 || lf === lines.length - 1 ? lines.length : lf;
      this.parts.push(lines.slice(start, end));
      if (end === lines.length) break;
      start = end + 1;
    }
    if (text.length <= kWholeInBox || this.parts.length === 1) {
      this.parts = null;
      planText.value = text;
      boxPart.hidden = true;
      boxLines.textContent = '';
      return;
    }
    this.lines = this.parts.map(lineCount);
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
    boxPart.hidden = false;
    this.describe();
  },

  describe() {
    const n = this.shown;
    const first = 1 + this.lines.slice(0, n).reduce((sum, count) => sum + count, 0);
    // An LF at the very end ends the last line; no line follows it.
    const all = this.lines.reduce((sum, count) => sum + count, 0) -
                (this.parts.at(-1).endsWith('\n') ? 1 : 0);
    const last = Math.min(all, first + this.lines[n] - 1);
    const shown = (number) => number.toLocaleString('en');
    boxLines.textContent = `The box shows lines ${shown(first)} to ${shown(last)} of the ` +
      `plan's ${shown(all)}, part ${n + 1} of ${this.parts.length}: the plan is too long to ` +
      'edit in one piece.';
  },

  // Selects characters `start` to `end` of the plan, showing the part they start in, and
  // returns the line of the box the selection starts on.
  select(start, end) {
    let from = 0;
    if (this.parts) {
      this.keepEdits();
      let n = 0;
      while (n < this.parts.length - 1 && start > from + this.parts[n].length) {
        from += this.parts[n].length + 1;
        ++n;
      }
      if (n !== this.shown) this.display(n);
    }
    planText.setSelectionRange(start - from, Math.min(end - from, planText.value.length));
    return planText.value.slice(0, start - from).split('\n').length;
  },
};
const lineCount = (text) => text.split('\n').length;
$('part-earlier').addEventListener('click', () => box.show(box.shown - 1));
$('part-later').addEventListener('click', () => box.show(box.shown + 1));

// --- The plan's bytes ---------------------------------------------------------------------
// The plan is 8-bit text that the program never converts. A loaded file is used byte for
// byte until it is edited. Typed text becomes UTF-8, except after loading a file that is not
// UTF-8: then every character up to U+00FF stands for the byte of that value, so an edit
// keeps the file's other bytes as they were.
let file = null;  // {name, blob, bytes (null for a large file), size} while unedited
let bytePerCharacter = false;

// The start of a large file as text, without a character cut at the end.
function previewOf(bytes) {
  let end = Math.min(bytes.length, kPreview);
  while (end > 0 && end < bytes.length && (bytes[end] & 0xc0) === 0x80) --end;
  return {...decodeBytes(bytes.subarray(0, end)), bytes: bytes.subarray(0, end)};
}

// --- The core, in a worker made from the page's own text ----------------------------------
// A run superseded by an edit is dropped: one run at a time goes to the worker, and of the
// plans that came meanwhile only the latest follows it.
const worker = new Worker(URL.createObjectURL(new Blob(
  [$('core-module').textContent, '\n', $('plan-text').textContent, '\n',
   $('core-worker').textContent], {type: 'text/javascript'})));
let nextId = 0;
let running = null;  // {id, started, source} of the run in the worker
let queued = null;   // the latest plan that waits for it

// The plan goes to the worker as a Blob, which it reads itself, or as typed text, which it
// makes bytes: the page's thread never holds a large plan's bytes, nor encodes them.
function request(plan, look) {
  queued = {id: ++nextId, plan, look};
  status.textContent = 'Working…';
  document.body.setAttribute('aria-busy', 'true');
  sendQueued();
}

function sendQueued() {
  if (running || !queued || !worker.ready) return;
  running = {...queued, started: performance.now()};
  queued = null;
  worker.postMessage({id: running.id, plan: running.plan, look: running.look});
}

worker.onmessage = ({data}) => {
  if (data.failed) {
    status.textContent = `The tables' code did not load in this browser: ${data.failed}`;
  } else if (data.ready) {
    worker.ready = true;
    sendQueued();
  } else {
    const done = running;
    running = null;
    if (!queued && done && data.id === done.id) {
      show(data.result, done);
      performance.measure('vfotables core', {start: done.started,
                                             duration: data.result.coreTime});
      performance.measure('vfotables run', {start: done.started});
    }
    sendQueued();
  }
};
worker.onerror = (event) => {
  status.textContent = `The tables' code failed in this browser: ${event.message}`;
};

// --- Running the plan ---------------------------------------------------------------------
let typingTimer = 0;
let saveTimer = 0;
let unsaved = false;

function runTyped() {
  clearTimeout(typingTimer);
  request({text: box.value, bytePerCharacter}, false);
}

function runFile() {
  request({blob: file.blob}, true);
}

planText.addEventListener('input', () => {
  if (file) {
    file = null;
    fileNotes.hidden = true;
    describeSource();
  }
  box.edited();
  clearTimeout(typingTimer);
  typingTimer = setTimeout(runTyped, kTypingPause);
  clearTimeout(saveTimer);
  saveTimer = setTimeout(save, kSavePause);
  unsaved = true;
});

// An edit made just before the page is left or reloaded is kept too.
addEventListener('pagehide', () => {
  if (unsaved) save();
});

async function loadFile(blob, name) {
  const large = blob.size > kLargePlan;
  const bytes = large ? null : new Uint8Array(await blob.arrayBuffer());
  file = {name, blob, bytes, size: blob.size};
  const shown = large ? previewOf(new Uint8Array(await blob.slice(0, kPreview + 4).arrayBuffer())) :
                        decodeBytes(bytes);
  box.value = shown.text;
  bytePerCharacter = shown.bytePerCharacter;
  file.preview = large ? shown.bytes : null;
  planText.readOnly = large;
  fileNoteList.replaceChildren();
  if (large) {
    fileNote(`This plan is large (${megabytes(blob.size)}): the box shows its first ` +
             `${kPreview / 1024} KB, read-only, and the tables are made from the whole file.`);
  }
  editLarge.hidden = !large;
  fileNotes.hidden = !large;
  describeSource();
  runFile();
  save();
}

planFile.addEventListener('change', () => {
  const chosen = planFile.files[0];
  if (!chosen) return;
  planFile.value = '';  // so that loading the same file again runs again
  loadFile(chosen, chosen.name);
});

editLarge.addEventListener('click', async () => {
  const bytes = new Uint8Array(await file.blob.arrayBuffer());
  const shown = decodeBytes(bytes);
  box.value = shown.text;
  bytePerCharacter = shown.bytePerCharacter;
  planText.readOnly = false;
  editLarge.hidden = true;
  file.bytes = bytes;
  fileNoteList.replaceChildren();
  fileNotes.hidden = true;
  if (lastResult?.odd) showOddBytes(lastResult.odd);
  restoreStatus();
  planText.focus();
});

$('start-over').addEventListener('click', () => {
  try { localStorage.removeItem(kStorageKey); } catch { /* storage is off: nothing kept */ }
  file = null;
  bytePerCharacter = false;
  planText.readOnly = false;
  box.value = examplePlan;
  fileNotes.hidden = true;
  describeSource('The example plan, as typed.');
  runTyped();
  keepState.textContent = '';
});

const megabytes = (size) => `${(size / 1e6).toFixed(1)} MB`;

function describeSource(text) {
  planSource.textContent = text ?? (file ?
    `From ${file.name}, ${file.size} bytes, used byte for byte until you edit it.` :
    `As typed, in ${bytePerCharacter ? 'the loaded file\'s one byte per character' : 'UTF-8'}.`);
}

// --- Keeping the plan in this browser -----------------------------------------------------
// A binary string: one character per byte, which local storage keeps as it is.
function binaryString(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return text;
}

function save() {
  clearTimeout(saveTimer);
  unsaved = false;
  const text = file ? '' : box.value;
  let kept = null;
  if (file?.bytes && file.size <= kKeepable) {
    kept = {name: file.name, bytes: binaryString(file.bytes)};
  } else if (!file && text.length <= kKeepable) {
    kept = {text, bytePerCharacter};
  }
  try {
    if (!kept) throw new Error('too large to keep');
    localStorage.setItem(kStorageKey, JSON.stringify(kept));
  } catch {
    // Not kept: a note of it instead, so that the next visit can say so.
    kept = null;
    try {
      localStorage.setItem(kStorageKey, JSON.stringify({tooLarge: true}));
    } catch { /* storage is off */ }
  }
  keepState.textContent = kept ? '' : 'This plan is too large to keep, or this browser keeps ' +
    'nothing: download it to keep it.';
}

async function restore() {
  let kept = null;
  try { kept = JSON.parse(localStorage.getItem(kStorageKey)); } catch { /* nothing kept */ }
  if (kept?.bytes !== undefined) {
    const bytes = Uint8Array.from(kept.bytes, (c) => c.charCodeAt(0));
    await loadFile(new Blob([bytes]), kept.name);
    planSource.textContent += ' Kept from your last visit.';
    return;
  }
  if (kept?.tooLarge) {
    keepState.textContent = 'The plan of your last visit was too large to keep, so the page ' +
      'starts with the example.';
  }
  if (kept?.text !== undefined) {
    box.value = kept.text;
    bytePerCharacter = kept.bytePerCharacter;
    describeSource();
    planSource.textContent += ' Kept from your last visit.';
  }
  runTyped();
}

// --- Lines of the plan in the box ---------------------------------------------------------
// Where line `line` (from 1) of the plan is in the box: a loaded file's lines are its LFs',
// which the box may break elsewhere (at a lone CR); typed text's are the box's own.
// The loaded file's bytes that the box shows: all of them, or a large file's start.
const shownBytes = () => file?.bytes ?? file?.preview ?? null;

function boxRangeOfLine(line) {
  const bytes = shownBytes();
  if (bytes) {
    let start = 0;
    for (let n = 1; n < line && start !== -1; ++n) {
      const lf = bytes.indexOf(10, start);
      start = lf === -1 ? -1 : lf + 1;
    }
    if (start === -1) return null;
    // The line's text ends before the CRs of its line end, which the box makes line ends too.
    let end = bytes.indexOf(10, start);
    if (end === -1) end = bytes.length;
    while (end > start && bytes[end - 1] === 13) --end;
    return [boxPosition(start), boxPosition(end)];
  }
  const lines = box.value.split('\n');
  if (line > lines.length) return null;
  let start = 0;
  for (let i = 0; i < line - 1; ++i) start += lines[i].length + 1;
  return [start, start + lines[line - 1].length];
}

// The box position of byte `at` of the loaded file: its text before, decoded as the whole
// file is, line ends as the box has them.
function boxPosition(at) {
  const before = shownBytes().subarray(0, at);
  const text = bytePerCharacter ? characterPerByte(before) : utf8.decode(before);
  return Math.min(box.value.length, text.replace(/\r\n?/g, '\n').length);
}

function select([start, end]) {
  planText.focus({preventScroll: true});
  const line = box.select(start, end);
  const lineHeight = parseFloat(getComputedStyle(planText).lineHeight);
  planText.scrollTop = Math.max(0, (line - 3) * lineHeight);
  planText.scrollIntoView({block: 'nearest'});
}

function selectLine(line) {
  const range = boxRangeOfLine(line);
  if (range && (!planText.readOnly || range[1] < box.value.length)) {
    restoreStatus();
    select(range);
  } else {
    status.textContent = `Line ${line} is beyond the start of the plan the box shows; ` +
      '"Edit the whole plan" shows all of it.';
    statusIsAside = true;
  }
}

// The status says what the latest run made again, after an aside about a line.
function restoreStatus() {
  if (statusIsAside) status.textContent = resultStatus;
  statusIsAside = false;
}

// --- What a loaded file's bytes do ---------------------------------------------------------
function fileNote(text, at) {
  const item = document.createElement('li');
  item.textContent = text;
  if (at !== undefined && at < (shownBytes()?.length ?? 0)) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Show it in the box';
    button.addEventListener('click', () => {
      const position = boxPosition(at);
      select([position, position + 1]);
    });
    item.append(' ', button);
  }
  fileNoteList.append(item);
}

function showOddBytes(odd) {
  for (const item of [...fileNoteList.children].slice(file && !file.bytes ? 1 : 0)) item.remove();
  if (odd.loneCr) {
    fileNote(`Line ${odd.loneCr.line} holds a CR that does not end it. The tables are made ` +
             'from the file as it is: the program drops such a CR and the line goes on, while ' +
             'the box shows a line break there. Your first edit makes every such CR a line ' +
             'end, and the tables will then follow the lines the box shows.', odd.loneCr.at);
  }
  if (odd.crCrLf) {
    fileNote(`Line ${odd.crCrLf.line} ends in CR CR LF: one line end for the program, two ` +
             'in the box (an empty line more). Your first edit makes them two line ends, ' +
             'which moves every later line down by one.', odd.crCrLf.at);
  }
  if (odd.ctrlZ?.endsPlan) {
    fileNote(`Line ${odd.ctrlZ.line} starts with a Ctrl-Z (byte 1A): the plan ends there, ` +
             `and the ${odd.ctrlZ.after} bytes from it on are not read. The box shows it as ` +
             'a small box, with the lines after it; an edit keeps it where it is.', odd.ctrlZ.at);
  } else if (odd.ctrlZ) {
    fileNote(`Line ${odd.ctrlZ.line} holds a Ctrl-Z (byte 1A), shown as a small box; not at ` +
             'the start of line 4 or later, it is read as an ordinary byte.', odd.ctrlZ.at);
  }
  fileNotes.hidden = fileNoteList.childElementCount === 0;
}

// --- Showing a result ---------------------------------------------------------------------
function showFiles(files) {
  links.forEach((link, i) => {
    if (link.href) URL.revokeObjectURL(link.href);
    if (files.length) {
      link.href = URL.createObjectURL(new Blob([files[i]], {type: 'application/octet-stream'}));
    } else {
      link.removeAttribute('href');
    }
  });
  made.hidden = files.length === 0;
}

function showDiagnostics(list) {
  diagnosticList.replaceChildren();
  for (const d of list) {
    const item = document.createElement('li');
    if (d.line > 0) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = d.text;
      button.addEventListener('click', () => selectLine(d.line));
      item.append(button);
    } else {
      item.textContent = d.text;
      item.className = 'whole-plan';
    }
    if (d.severity === 'error') item.classList.add('error');
    diagnosticList.append(item);
  }
  notes.hidden = list.length === 0;
}

const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;

function showCause(result) {
  causeBody.hidden = !result.report;
  report.textContent = result.report;
  if (!result.report) return;
  const cause = result.diagnostics.findLast((d) => d.severity === 'error');
  causeWords.textContent = cause ?
    `No tables: ${cause.line > 0 ? `line ${cause.line}: ` : ''}${cause.message}` :
    'No tables: the program stops on this plan.';
  causeLine.hidden = !(cause?.line > 0);
  if (cause?.line > 0) {
    causeLine.textContent = `Select line ${cause.line} in the plan`;
    causeLine.onclick = () => selectLine(cause.line);
  }
}

function cell(row, text, className, tag = 'td') {
  const element = document.createElement(tag);
  element.textContent = text;
  if (className) element.className = className;
  row.append(element);
  return element;
}

// Decimals that show a frequency to a hundredth of a step, and never fewer than the tables'.
function decimalsFor(stepSize) {
  return Math.min(20, Math.max(3, Math.ceil(-Math.log10(stepSize)) + 2));
}

function showWords(result, warnings) {
  for (const body of [...wordsTable.tBodies]) body.remove();
  wordsPart.hidden = !result.rows;
  if (!result.rows) return;
  const unit = result.hertz ? 'Hz' : 'in the plan\'s unit';
  const suffix = result.hertz ? ' Hz' : '';
  const stepSize = result.clock / 2 ** 32;
  const decimals = decimalsFor(stepSize);
  stepText.textContent = `Frequencies ${result.hertz ? 'in Hz' : 'in the plan\'s unit'}. ` +
    `One step of the tuning word: clock ÷ 2³² = ${stepSize.toPrecision(6)}${suffix}.`;
  wordsTable.dataset.unit = unit;
  let marked = 0;
  let body = null;
  for (const r of result.rows) {
    if (r.point === 1) {
      body = wordsTable.createTBody();
      body.className = 'band';
    }
    const row = body.insertRow();
    if (r.point === 1) {
      const th = cell(row, r.name, 'band', 'th');
      th.scope = 'rowgroup';
      th.rowSpan = 3;
    }
    const point = cell(row, kPointNames[r.point - 1], 'point', 'th');
    point.scope = 'row';
    const produced = r.word * result.clock / 2 ** 32;
    const difference = produced - r.vfoValue;
    cell(row, r.hex, 'number word');
    cell(row, String(r.word), 'number word');
    cell(row, r.input, 'number');
    cell(row, r.vfo, 'number');
    cell(row, produced.toFixed(decimals), 'number');
    cell(row, (difference > 0 ? '+' : '') + difference.toFixed(decimals), 'number');
    const said = warnings.filter((d) => d.line > 0 && d.line === r.line);
    cell(row, said.map((d) => d.message).join(' '), 'warn-col');
    if (said.length) {
      row.classList.add('warned');
      point.insertAdjacentHTML('afterbegin',
        '<span class="mark" aria-hidden="true">⚠</span><span class="hidden-text">warning, </span>');
      ++marked;
    }
  }
  wordsTable.classList.toggle('has-warnings', marked > 0);
  showScrollSign();
}

function showScrollSign() {
  scrollSign.hidden = wordsScroll.scrollWidth <= wordsScroll.clientWidth + 1;
  wordsScroll.classList.toggle('scrolls', !scrollSign.hidden);
}
window.addEventListener('resize', () => { showScrollSign(); if (lastResult) drawChart(lastResult); });

let lastResult = null;
let resultStatus = '';  // what the status said of the latest run
let statusIsAside = false;

function show(result, source) {
  const warnings = result.diagnostics.filter((d) => d.severity === 'warning');
  const marked = new Set(warnings.filter((d) => d.line > 0).map((d) => d.line));
  if (result.report) {
    const cause = result.diagnostics.findLast((d) => d.severity === 'error');
    status.textContent = 'No tables: the program stops on this plan' +
      (cause?.line > 0 ? ` at line ${cause.line}.` : '.');
  } else if (warnings.length) {
    status.textContent = `Made ${kFileNames.join(', ')}, with ${plural(warnings.length, 'warning')}.`;
  } else {
    status.textContent = `Made ${kFileNames.join(', ')} (${result.files[0].length} bytes each).`;
  }
  resultStatus = status.textContent;
  statusIsAside = false;
  document.body.removeAttribute('aria-busy');
  showCause(result);
  showFiles(result.files);
  const rowsMarked = result.rows?.filter((r) => r.line > 0 && marked.has(r.line)).length ?? 0;
  warningsLine.hidden = !warnings.length || !!result.report;
  warningsLine.textContent = `⚠ ${plural(warnings.length, 'warning')}: these tables may not be ` +
    'what you meant. See the diagnostics below' +
    (rowsMarked ? ` and the ${plural(rowsMarked, 'marked row')} of the tuning words.` : '.');
  showDiagnostics(result.diagnostics);
  showWords(result, warnings);
  lastResult = result;
  drawChart(result);
  if (source.look && result.odd) showOddBytes(result.odd);
  // A loaded file's outcome is what the user waits for: where the results column stands
  // below the plan (a phone), bring its start into view.
  if (source.look && status.getBoundingClientRect().top > innerHeight * 0.6) {
    status.scrollIntoView({block: 'start'});
  }
  if (planDownload.href) URL.revokeObjectURL(planDownload.href);
  planDownload.href = URL.createObjectURL(result.plan);
  document.body.dataset.runs = Number(document.body.dataset.runs) + 1;
}

// --- The chart ----------------------------------------------------------------------------
const kSvg = 'http://www.w3.org/2000/svg';
const kKinds = [
  {key: 'vfo', label: 'VFO range', className: 'c-vfo'},
  {key: 'image', label: 'image, clock − VFO', className: 'c-image'},
  {key: 'h2', label: '2·VFO', className: 'c-h2'},
  {key: 'h3', label: '3·VFO', className: 'c-h3'},
];

// Where frequency f of the synthesizer's output appears below half the clock.
function folded(f, clock) {
  const r = ((f % clock) + clock) % clock;
  return r > clock / 2 ? clock - r : r;
}

// The ranges [from, to] that h times [low, high] covers once folded below half the clock.
function foldedRanges(low, high, h, clock) {
  const half = clock / 2;
  const a = h * low;
  const b = h * high;
  const ranges = [];
  let start = a;
  while (start < b) {
    const edge = Math.min(b, (Math.floor(start / half) + 1) * half);
    const x = folded(start, clock);
    const y = folded(edge, clock);
    ranges.push([Math.min(x, y), Math.max(x, y)]);
    start = edge;
    if (ranges.length > 64) break;
  }
  if (ranges.length === 0) {
    const x = folded(a, clock);
    ranges.push([x, x]);
  }
  return ranges;
}

function bandRanges(result) {
  const bands = [];
  for (let i = 0; i < result.rows.length; i += 3) {
    const values = result.rows.slice(i, i + 3).map((r) => r.vfoValue);
    const low = Math.min(...values);
    const high = Math.max(...values);
    bands.push({name: result.rows[i].name, low, high,
                vfo: [[low, high]],
                image: [[result.clock - high, result.clock - low]],
                h2: foldedRanges(low, high, 2, result.clock),
                h3: foldedRanges(low, high, 3, result.clock)});
  }
  return bands;
}

function svg(tag, attributes, text) {
  const element = document.createElementNS(kSvg, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

const shortNumber = (f) => Number(f.toPrecision(6)).toString();

function drawChart(result) {
  chartPart.hidden = !result.rows || !(result.clock > 0);
  if (chartPart.hidden) return;
  const clock = result.clock;
  const bands = bandRanges(result);
  const width = Math.max(300, chart.clientWidth || 600);
  const label = width < 500 ? 56 : 90;
  const rowHeight = 26;
  const columns = width < 500 ? 2 : 4;  // of the legend
  const top = 12 + Math.ceil(kKinds.length / columns) * 16 + 6;
  const plot = width - label - 14;
  const height = top + bands.length * rowHeight + 30;
  const x = (f) => label + Math.max(0, Math.min(1, f / clock)) * plot;
  const picture = svg('svg', {viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
                              'aria-labelledby': 'chart-heading', class: 'chart'});
  picture.append(svg('desc', {}, 'Each band\'s VFO range, first image and folded harmonics ' +
                     'on a line from 0 to the clock; the same as text below the chart.'));
  for (const [k, kind] of kKinds.entries()) {
    const legendX = 4 + (k % columns) * ((width - 8) / columns);
    const legendY = 6 + Math.floor(k / columns) * 16;
    picture.append(svg('rect', {x: legendX, y: legendY, width: 12, height: 10, class: kind.className}));
    picture.append(svg('text', {x: legendX + 16, y: legendY + 9, class: 'legend'}, kind.label));
  }
  for (const [i, band] of bands.entries()) {
    const y = top + i * rowHeight;
    picture.append(svg('text', {x: 4, y: y + 16, class: 'band-label'},
                       band.name.length > 9 ? band.name.slice(0, 8) + '…' : band.name));
    picture.append(svg('line', {x1: label, x2: label + plot, y1: y + 12, y2: y + 12, class: 'track'}));
    for (const [k, kind] of kKinds.entries()) {
      for (const [from, to] of band[kind.key]) {
        const x1 = x(from);
        const w = Math.max(2, x(to) - x1);
        picture.append(svg('rect', {x: x1, y: y + 2 + k * 5, width: w, height: 5, class: kind.className}));
      }
    }
  }
  const axis = top + bands.length * rowHeight + 4;
  picture.append(svg('line', {x1: x(clock / 2), x2: x(clock / 2), y1: top - 4, y2: axis, class: 'half'}));
  picture.append(svg('line', {x1: label, x2: label + plot, y1: axis, y2: axis, class: 'axis'}));
  for (const [f, anchor] of [[0, 'start'], [clock / 2, 'middle'], [clock, 'end']]) {
    const name = f === 0 ? '0' : f === clock ? `clock ${shortNumber(clock)}` :
                                              `clock ÷ 2 = ${shortNumber(clock / 2)}`;
    picture.append(svg('text', {x: x(f), y: axis + 16, 'text-anchor': anchor, class: 'tick'}, name));
  }
  chart.replaceChildren(picture);
  const span = (ranges) => ranges.map(([a, b]) => a === b ? shortNumber(a) :
                                      `${shortNumber(a)} to ${shortNumber(b)}`).join(', ');
  chartText.replaceChildren(...bands.map((band) => {
    const item = document.createElement('li');
    item.textContent = `${band.name}: VFO ${span(band.vfo)}` +
      (band.high > clock / 2 ? ' (above half the clock)' : '') +
      `; image ${span(band.image)}; 2·VFO folded ${span(band.h2)}; 3·VFO folded ${span(band.h3)}.`;
    return item;
  }), Object.assign(document.createElement('li'), {textContent: `Half the clock: ${shortNumber(clock / 2)}.`}));
}

restore();
