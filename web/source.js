// The plan's source: the example, a loaded file (used byte for byte until it is edited), or
// typed text. The plan is 8-bit text that the program never converts: typed text becomes
// UTF-8, except after loading a file that is not UTF-8, when every character up to U+00FF
// stands for the byte of that value, so an edit keeps the file's other bytes as they were.
// Only this module changes the source; the others ask it.
import {$} from './dom.js';
import {decodeBytes} from './plan_text.js';

export const kLargePlan = 4 * 1024 * 1024;  // bytes; a larger file is shown read-only, from its start
export const kPreview = 16 * 1024;  // bytes of a large file shown in the box

const source = {
  // {name, blob, bytes (null for a large file), preview (a large file's start), size} of a
  // loaded file until its first edit
  file: null,
  bytePerCharacter: false,
  example: true,  // the box holds the example, unedited
  aside: '',  // said after what the source is: where it was kept, say
};

export const loadedFile = () => source.file;
export const isBytePerCharacter = () => source.bytePerCharacter;
export const isExample = () => source.example;
export const hasAside = () => source.aside !== '';

export function setSource({file = null, bytePerCharacter = false, example = false}) {
  Object.assign(source, {file, bytePerCharacter, example});
  describeSource();
}

export function setAside(text) {
  source.aside = text;
  describeSource();
}

// The whole of a large file, read when the user chooses to edit it all.
export function setFileBytes(bytes, bytePerCharacter) {
  source.file.bytes = bytes;
  source.bytePerCharacter = bytePerCharacter;
}

// The first edit: the plan is the box's text from now on.
export function typedFromNowOn() {
  Object.assign(source, {file: null, example: false, aside: ''});
  describeSource();
}

// The start of a large file as text, without a character cut at the end.
export function previewOf(bytes) {
  let end = Math.min(bytes.length, kPreview);
  while (end > 0 && end < bytes.length && (bytes[end] & 0xc0) === 0x80) --end;
  return {...decodeBytes(bytes.subarray(0, end)), bytes: bytes.subarray(0, end)};
}

// The loaded file's bytes that the box shows: all of them, or a large file's start.
export const shownBytes = () => source.file?.bytes ?? source.file?.preview ?? null;

export const megabytes = (size) => `${(size / 1e6).toFixed(1)} MB`;

function describeSource() {
  const {file} = source;
  let text;
  if (file) text = `From ${file.name}, ${file.size.toLocaleString('en')} bytes, used byte for byte until you edit it.`;
  else if (source.example) text = 'The example plan.';
  else text = `As typed, in ${source.bytePerCharacter ? 'the loaded file\'s one byte per character' : 'UTF-8'}.`;
  $('plan-source').textContent = source.aside ? `${text} ${source.aside}` : text;
}
