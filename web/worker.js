// The core's thread: the page sends a plan's bytes, this runs them through the program's code
// and sends back what the page shows, so that a long run never holds up typing or scrolling.
// It follows the module's own script (VfoTables) in the same worker.
import {characterPerByte, decodeBytes} from './plan_text.js';

// Typed text as the plan's bytes: UTF-8, or after loading a file that is not UTF-8, every
// character up to U+00FF as the byte of that value, so an edit keeps the file's other bytes.
function encodePlan(text, bytePerCharacter) {
  if (!bytePerCharacter) return new TextEncoder().encode(text);
  const bytes = new Uint8Array(text.length * 3);
  const encoder = new TextEncoder();
  let n = 0;
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    if (code <= 0xff) {
      bytes[n++] = code;
    } else {
      const pair = code >= 0xd800 && code < 0xdc00 && i + 1 < text.length;
      n += encoder.encodeInto(text.slice(i, pair ? i + 2 : i + 1), bytes.subarray(n)).written;
      if (pair) ++i;
    }
  }
  return bytes.slice(0, n);
}

// Whether bytes are UTF-8 throughout, checked in small pieces: the text of each is garbage
// that the collector takes at once, where the text of a large plan would add to the peak.
function isUtf8(bytes) {
  const kPiece = 16 * 1024;
  const decoder = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true});
  try {
    for (let at = 0; at < bytes.length; at += kPiece) {
      decoder.decode(bytes.subarray(at, at + kPiece), {stream: true});
    }
    decoder.decode();
    return true;
  } catch {
    return false;
  }
}

// Text of bytes from the plan: a character per byte where the page shows the whole plan so,
// else as they are.
function decodeAs(bytes, perByte) {
  return perByte ? characterPerByte(bytes) : decodeBytes(bytes).text;
}

let tables = null;  // the loaded module

// Reads blob into plan (a Uint8Array of its size), through one small buffer that the stream
// fills again and again where the browser lets it, so that reading leaves no garbage.
async function readInto(blob, plan) {
  let at = 0;
  let byob = null;
  const stream = blob.stream();
  try { byob = stream.getReader({mode: 'byob'}); } catch { /* not a byte stream here */ }
  if (byob) {
    for (let buffer = new Uint8Array(1 << 20); ;) {
      const {done, value} = await byob.read(buffer);
      if (done) break;
      plan.set(value, at);
      at += value.length;
      buffer = new Uint8Array(value.buffer);
    }
    return;
  }
  for (const reader = stream.getReader(); ;) {
    const {done, value} = await reader.read();
    if (done) break;
    plan.set(value, at);
    at += value.length;
  }
}

// The plan comes as a Blob (a loaded file), read piece by piece into the module's memory: a
// 50 MB plan is held once, there; or as typed text, made bytes here.
async function run({id, plan: source}) {
  const start = performance.now();
  const blob = source.blob ?? new Blob([encodePlan(source.text, source.bytePerCharacter)]);
  let plan = tables.planSpace(blob.size);
  await readInto(blob, plan);
  const perByte = source.bytePerCharacter ?? !isUtf8(plan);
  plan = null;  // a view that dies when the module's memory grows
  const result = tables.makeTables();
  const coreTime = performance.now() - start;
  result.diagnostics = result.diagnostics.map((d) => ({
    line: d.line, severity: d.severity,
    message: decodeAs(d.message, perByte), text: decodeAs(d.text, perByte)}));
  for (const row of result.rows ?? []) row.name = decodeAs(row.name, perByte);
  Object.assign(result, {coreTime, plan: blob});
  postMessage({id, result}, result.files.map((file) => file.buffer));
}

// The clock corrected from a measurement ({text, bytePerCharacter} of the plan, wanted and
// measured as typed), by the code of vfotables --calibrate.
function clockFor({id, calibrate: {text, bytePerCharacter, wanted, measured}}) {
  const answer = tables.calibrateClock(encodePlan(text, bytePerCharacter), wanted, measured);
  const perByte = !!bytePerCharacter;
  postMessage({id, calibrated: {
    status: answer.status, ppm: answer.ppm, line: decodeAs(answer.line, perByte),
    note: decodeAs(answer.note, perByte), error: decodeAs(answer.error, perByte)}});
}

// One request at a time, in order: a run reads into a view of the module's memory, which a
// calibration in between could move.
let work = VfoTables().then((loaded) => {
  tables = loaded;
  postMessage({ready: true});
}, (error) => postMessage({failed: String(error)}));

onmessage = ({data}) => {
  const next = work.then(() => tables && (data.calibrate ? clockFor(data) : run(data)));
  work = next.catch(() => {});
};
