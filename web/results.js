// What a run made: the status (and its short form beside the box, for a phone), the cause of a
// failure, the downloads, the diagnostics and the words table. The live regions (the status,
// the cause, the diagnostics) change only where the result did, so that a screen reader says
// only what is new.
import {$, setText, plural, unitWords} from './dom.js';
import {box, boxRangeOfLine, planText, selectInBox} from './box.js';
import {plainDecimal, tableDecimals} from './figures.js';

const status = $('status');
const diagnosticList = $('diagnostics');
const wordsTable = $('words');
const wordsScroll = wordsTable.parentElement;
const links = [$('min-inc'), $('mid-inc'), $('max-inc')];

const results = {
  said: '',        // what the status says of the latest run
  aside: false,    // the status says something else for now (a line beyond a large file's start)
  latest: null,    // the latest result
};

export const latestResult = () => results.latest;

export function sayStatus(text) {
  setText(status, text);
}

// The status says what the latest run made again, after an aside about a line.
export function restoreStatus() {
  if (results.aside) sayStatus(results.said);
  results.aside = false;
}

export function selectLine(line) {
  const range = boxRangeOfLine(line);
  if (range && (!planText.readOnly || range[1] < box.value.length)) {
    restoreStatus();
    selectInBox(range);
  } else {
    sayStatus(`Line ${line} is beyond the start of the plan the box shows; ` +
              '"Edit the whole plan" shows all of it.');
    results.aside = true;
  }
}

const lineOf = (d) => (d.line > 0 ? `line ${d.line}: ` : '');

// What ended the run, and the plan-level fixes said before it: warnings on the clock or the
// offset line (another unit, a frequency line where the clock belongs) are often why a later
// line fails.
function causeOf(result) {
  const cause = result.diagnostics.findLast((d) => d.severity === 'error');
  const fixes = result.diagnostics.filter((d) => d.severity === 'warning' && (d.line === 1 || d.line === 2));
  return {cause, fixes, first: fixes[0] ?? cause};
}

function showCause(result) {
  $('cause-body').hidden = !result.report;
  setText($('report'), result.report);
  if (!result.report) return;
  const {cause, fixes, first} = causeOf(result);
  const stops = cause ? `${lineOf(cause)}${cause.message}` : 'the program stops on this plan.';
  setText($('cause-words'), fixes.length ?
    `No tables. First fix ${fixes.map((d) => `${lineOf(d)}${d.message}`).join('; ')}. ` +
    `The run then stopped at ${stops}` : `No tables: ${stops}`);
  const causeLine = $('cause-line');
  causeLine.hidden = !(first?.line > 0);
  if (first?.line > 0) {
    setText(causeLine, `Select line ${first.line} in the plan`);
    causeLine.onclick = () => selectLine(first.line);
  }
}

function showFiles(files, names) {
  links.forEach((link, i) => {
    link.download = names[i];
    setText(link, names[i]);
    if (link.href) URL.revokeObjectURL(link.href);
    if (files.length) {
      link.href = URL.createObjectURL(new Blob([files[i]], {type: 'application/octet-stream'}));
    } else {
      link.removeAttribute('href');
    }
  });
  $('made').hidden = files.length === 0;
}

// The diagnostics, each a button that selects its line. Entries that stay are left in place
// and only new ones are added, so that the live list announces only those.
function showDiagnostics(list) {
  const keyOf = (d) => `${d.severity} ${d.text}`;
  const wanted = new Map();
  for (const d of list) wanted.set(keyOf(d), (wanted.get(keyOf(d)) ?? 0) + 1);
  for (const item of [...diagnosticList.children]) {
    const left = wanted.get(item.dataset.key) ?? 0;
    if (left === 0) item.remove();
    else wanted.set(item.dataset.key, left - 1);
  }
  list.forEach((d, i) => {
    const present = diagnosticList.children[i];
    if (present?.dataset.key === keyOf(d)) return;
    diagnosticList.insertBefore(diagnosticItem(d, keyOf(d)), present ?? null);
  });
  while (diagnosticList.children.length > list.length) diagnosticList.lastElementChild.remove();
  $('notes').hidden = list.length === 0;
}

function diagnosticItem(d, key) {
  const item = document.createElement('li');
  item.dataset.key = key;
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
  return item;
}

function cell(row, text, className, tag = 'td') {
  const element = document.createElement(tag);
  element.textContent = text;
  if (className) element.className = className;
  row.append(element);
  return element;
}

function showWords(result, warnings) {
  for (const body of [...wordsTable.tBodies]) body.remove();
  $('words-part').hidden = !result.rows;
  if (!result.rows) return;
  const stepSize = result.clock / 2 ** 32;
  const decimals = tableDecimals(stepSize);
  setText($('step'), `Frequencies ${unitWords(result.unit)}. One step of the tuning word: ` +
    `clock ÷ 2³² = ${plainDecimal(stepSize, 6)}${result.unit ? ` ${result.unit}` : ''}.`);
  let marked = 0;
  let body = null;
  let bandCell = null;
  for (const r of result.rows) {
    if (r.point === 1) {
      body = wordsTable.createTBody();
      body.className = 'band';
    }
    const row = body.insertRow();
    if (r.point === 1) {
      bandCell = cell(row, r.name, 'band', 'th');
      bandCell.scope = 'rowgroup';
      bandCell.rowSpan = 3;
    }
    const point = cell(row, r.pointName, 'point', 'th');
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
      // Where the table has room for no column more (a PC's width), the warning takes a row
      // of its own under the entry's; a phone scrolls to its column instead.
      const under = body.insertRow();
      under.className = 'warning-row';
      cell(under, `⚠ ${said.map((d) => d.message).join(' ')}`).colSpan = 7;
      ++bandCell.rowSpan;
      row.classList.add('warned');
      point.insertAdjacentHTML('afterbegin',
        '<span class="mark" aria-hidden="true">⚠</span><span class="hidden-text">warning, </span>');
      ++marked;
    }
  }
  wordsTable.classList.toggle('has-warnings', marked > 0);
  showScrollSign();
}

export function showScrollSign() {
  const sign = $('scroll-sign');
  sign.hidden = wordsScroll.scrollWidth <= wordsScroll.clientWidth + 1;
  wordsScroll.classList.toggle('scrolls', !sign.hidden);
}

// The status of a result, in full and short (beside the box on a phone).
function statusOf(result, warnings) {
  if (result.report) {
    const {cause, fixes, first} = causeOf(result);
    const at = cause?.line > 0 ? ` at line ${cause.line}` : '';
    if (fixes.length) {
      return [`No tables: the program stops on this plan${at}; fix line ${first.line} first.`,
              `✗ No tables: fix line ${first.line} first (see below).`];
    }
    return [`No tables: the program stops on this plan${at}.`, `✗ No tables${at} (see below).`];
  }
  if (warnings.length) {
    return [`Made ${result.fileNames.join(', ')}, with ${plural(warnings.length, 'warning')}.`,
            `⚠ Tables made, with ${plural(warnings.length, 'warning')} (see below).`];
  }
  return [`Made ${result.fileNames.join(', ')} (${result.files[0].length} bytes each).`, '✓ Tables made.'];
}

// The run's result; `trouble`, when the loaded file is no plan, is said instead of its outcome.
export function showResult(result, trouble) {
  const warnings = result.diagnostics.filter((d) => d.severity === 'warning');
  const [full, short] = trouble ? [trouble, `✗ ${trouble}`] : statusOf(result, warnings);
  sayStatus(full);
  setText($('box-status'), short);
  results.said = full;
  results.aside = false;
  showCause(result);
  showFiles(result.files, result.fileNames);
  const warned = new Set(warnings.filter((d) => d.line > 0).map((d) => d.line));
  const rowsMarked = result.rows?.filter((r) => r.line > 0 && warned.has(r.line)).length ?? 0;
  const warningsLine = $('warnings-line');
  warningsLine.hidden = !warnings.length || !!result.report || !!trouble;
  warningsLine.textContent = `⚠ ${plural(warnings.length, 'warning')}: these tables may not be ` +
    'what you meant. See the diagnostics below' +
    (rowsMarked ? ` and the ${plural(rowsMarked, 'marked row')} of the tuning words.` : '.');
  showDiagnostics(result.diagnostics);
  showWords(result, warnings);
  results.latest = result;
}
