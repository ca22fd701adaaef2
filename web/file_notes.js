// Notes above the box on what a loaded file's bytes do that the box cannot show: a large
// file shown from its start, a file saved as UTF-16, CRs that do not end a line, CR CR LF
// and a Ctrl-Z. Each with its line and a button that shows the byte in the box.
import {$} from './dom.js';
import {boxPosition, selectInBox} from './box.js';
import {kPreview, isBytePerCharacter, loadedFile, megabytes, shownBytes} from './source.js';
import {endsLinesInCr, hasHighBytes, notTextKind, utf16Encoding} from './file_kind.js';

const fileNotes = $('file-notes');
const fileNoteList = $('file-note-list');

// A note; with `at`, a button that selects that byte of the file in the box; with
// `action`, a button of its own, [label, onclick].
function fileNote(text, at, action) {
  const item = document.createElement('li');
  item.textContent = text;
  const button = (label, onclick) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    element.addEventListener('click', onclick);
    item.append(' ', element);
  };
  if (at !== undefined && at < (shownBytes()?.length ?? 0)) {
    button('Show it in the box', () => {
      const position = boxPosition(at);
      selectInBox([position, position + 1]);
    });
  }
  if (action) button(...action);
  fileNoteList.append(item);
  fileNotes.hidden = false;
}

export function clearFileNotes() {
  fileNoteList.replaceChildren();
  fileNotes.hidden = true;
  $('edit-large').hidden = true;
}

// A UTF-16 file as the core finds one (a NUL in either of the first two bytes) and as its
// bytes show it: a plan that starts with a NUL is no UTF-16 to convert.
const isUtf16 = (bytes, facts) => !!facts?.utf16 && utf16Encoding(bytes) !== '';

// What the loaded file is when it is no plan: '' for a plan, or what the status says instead
// of the run's outcome.
export function fileTrouble(facts) {
  const bytes = shownBytes();
  if (!bytes || isUtf16(bytes, facts)) return '';
  const kind = notTextKind(bytes);
  if (kind) return `This file is not a text file: it is ${kind}. A plan is plain text.`;
  if (endsLinesInCr(bytes)) {
    return 'This file\'s lines end in CR alone, so the program reads it as one line and the ' +
           'tables hold nothing of the plan: convert its line ends (above the plan).';
  }
  return '';
}

// What the core found in the loaded file's bytes ({loneCr, crCrLf, ctrlZ, utf16}), what the
// file is when it is no plan's text, and a large file's note when the box shows only its
// start; `remedies` are the page's one-click fixes, {convertUtf16, convertLineEnds}.
export function showFileNotes(facts, remedies) {
  fileNoteList.replaceChildren();
  const file = loadedFile();
  const large = !!file && !file.bytes;
  const bytes = shownBytes();
  const utf16 = !!bytes && isUtf16(bytes, facts);
  $('edit-large').hidden = !large || utf16;
  const kind = bytes && !utf16 ? notTextKind(bytes) : '';
  if (kind) {
    fileNote(`This file is not a text file: it is ${kind}. A plan is plain text, as Notepad or ` +
             'any text editor saves it (a word processor: "Save as", "Plain text"); the box ' +
             'shows the file\'s bytes as characters, and the program finds no plan in them.');
    $('edit-large').hidden = true;
    fileNotes.hidden = false;
    return;
  }
  if (utf16) {
    // Its every other byte is a NUL: no note on its lines or its bytes would apply.
    fileNote('This file is UTF-16 text ("Unicode" in Notepad), which the program does not ' +
             'read, and the box shows it garbled. Converted to UTF-8, it is plain text for ' +
             'the program; your file stays as it is.', undefined,
             ['Convert it to UTF-8 and load it', remedies.convertUtf16]);
    return;
  }
  if (bytes && endsLinesInCr(bytes)) {
    fileNote('This file\'s lines end in CR alone, as old Mac programs write them: the program ' +
             'ends a line at LF only, so it reads the whole file as line 1, and the tables made ' +
             'from it hold nothing of the plan (every word 0). Converted, each CR becomes an ' +
             'LF; your file stays as it is.', undefined,
             ['Convert the line ends and load it', remedies.convertLineEnds]);
    fileNotes.hidden = false;
    return;
  }
  if (bytes && isBytePerCharacter() && hasHighBytes(bytes)) {
    fileNote('This file is not UTF-8: the box shows each of its bytes as one character ' +
             '(Latin-1), and an edit keeps its bytes as they are.');
  }
  if (large) {
    fileNote(`This plan is large (${megabytes(file.size)}): the box shows its first ` +
             `${kPreview / 1024} KB, read-only, and the tables are made from the whole file.`);
  }
  if (facts?.loneCr) {
    fileNote(`Line ${facts.loneCr.line} holds a CR that does not end it. The tables are made ` +
             'from the file as it is: the program drops such a CR and the line goes on, while ' +
             'the box shows a line break there. Your first edit makes every such CR a line ' +
             'end, and the tables will then follow the lines the box shows.', facts.loneCr.at);
  }
  if (facts?.crCrLf) {
    fileNote(`Line ${facts.crCrLf.line} ends in CR CR LF: one line end for the program, two ` +
             'in the box (an empty line more). Your first edit makes them two line ends, ' +
             'which moves every later line down by one.', facts.crCrLf.at);
  }
  if (facts?.ctrlZ?.endsPlan) {
    fileNote(`Line ${facts.ctrlZ.line} starts with a Ctrl-Z (byte 1A): the plan ends there, ` +
             `and the ${facts.ctrlZ.after} bytes from it on are not read. The box shows it as ` +
             'a small box, with the lines after it; an edit keeps it where it is.', facts.ctrlZ.at);
  } else if (facts?.ctrlZ) {
    fileNote(`Line ${facts.ctrlZ.line} holds a Ctrl-Z (byte 1A), shown as a small box; not at ` +
             'the start of line 4 or later, it is read as an ordinary byte.', facts.ctrlZ.at);
  }
  fileNotes.hidden = fileNoteList.childElementCount === 0;
}
