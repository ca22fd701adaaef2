// What changed since the tables were last downloaded: after each run, each include file this
// tab downloaded is compared with the one the run made, so that a calibration or an edit is
// checked before the firmware is built again. The bytes that differ are listed by their line,
// entry and place in the word; the files downloaded are kept with the tab's plan (keeping.js).
import {$, plural, when} from './dom.js';
import {characterPerByte} from './plan_text.js';
import {tableChanges} from './table_changes.js';
import {keepDownload, keptDownloads} from './keeping.js';

const links = [$('min-inc'), $('mid-inc'), $('max-inc')];
const kBytePlaces = ['1st (lowest)', '2nd', '3rd', '4th (highest)'];
const changes = {
  result: null,  // the latest run's, with tables
};

// The entry a word of file `n` holds: the file of point n + 1 has a word per band, in order.
function entryOf(result, n, word) {
  const row = result.rows.filter((r) => r.point === n + 1)[word];
  return row ? `${row.name}, ${row.pointName}` : `word ${word + 1}`;
}

function cell(row, text, tag = 'td') {
  const element = document.createElement(tag);
  element.textContent = text;
  row.append(element);
  return element;
}

function changesTable(name, found, result, n) {
  const table = document.createElement('table');
  table.className = 'changes';
  table.createCaption().textContent = name;
  const head = table.createTHead().insertRow();
  for (const title of ['Line', 'Entry', 'Byte', 'Downloaded', 'Now']) cell(head, title, 'th').scope = 'col';
  const body = table.createTBody();
  for (const change of found) {
    const row = body.insertRow();
    cell(row, String(change.line), 'th').scope = 'row';
    cell(row, change.word === undefined ? '' : entryOf(result, n, change.word));
    const bytes = change.kind === 'byte';
    const other = change.word === undefined ? 'the whole line' : 'the comment';
    cell(row, bytes ? kBytePlaces[change.byte] ?? String(change.byte + 1) : other);
    // A comment's frequencies without its semicolon and padding, so that they fit a phone.
    const text = (line) => (change.word === undefined ? line : line.replace(/^;\s*/, '').replace(/\s+/g, ' '));
    cell(row, bytes ? `0${change.was}h` : text(change.was)).className = bytes ? 'number' : 'text';
    cell(row, bytes ? `0${change.now}h` : text(change.now)).className = bytes ? 'number now' : 'text now';
  }
  return table;
}

// What a file's changes come to, in a sentence.
function summary(name, found, time) {
  const download = `the ${name} you downloaded (${when(time)})`;
  const bytes = found.filter((c) => c.kind === 'byte');
  const texts = found.filter((c) => c.kind === 'text');
  const entries = new Set(bytes.map((c) => c.word)).size;
  const other = `${plural(texts.length, 'line')} of other text`;
  if (!found.length) return `${name}: the same as ${download}.`;
  if (!bytes.length) return `${name}: every byte as in ${download}; ${other} differ.`;
  return `${name}: ${plural(bytes.length, 'byte')} of ${entries} ${entries === 1 ? 'entry' : 'entries'} ` +
         `differ from ${download}${texts.length ? `, and ${other}` : ''}.`;
}

// The latest run's tables against the ones downloaded.
export function showChanges(result) {
  changes.result = result.files.length ? result : null;
  const downloaded = keptDownloads();
  const part = $('changes');
  part.hidden = !changes.result || !result.fileNames.some((name) => downloaded[name]);
  if (part.hidden) return;
  const items = [];
  const tables = [];
  result.fileNames.forEach((name, n) => {
    const item = document.createElement('li');
    const kept = downloaded[name];
    if (!kept) {
      item.textContent = `${name}: not downloaded in this tab yet.`;
    } else {
      const found = tableChanges(kept.text, characterPerByte(result.files[n]));
      item.textContent = summary(name, found, kept.time);
      if (found.length) tables.push(changesTable(name, found, result, n));
    }
    items.push(item);
  });
  $('changes-list').replaceChildren(...items);
  $('changes-tables').replaceChildren(...tables);
  $('changes-details').hidden = tables.length === 0;
}

links.forEach((link, n) => link.addEventListener('click', () => {
  const {result} = changes;
  if (!result) return;
  keepDownload(result.fileNames[n], characterPerByte(result.files[n]));
  showChanges(result);
}));
