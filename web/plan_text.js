// A plan's bytes as text, the same for the page and for the core's worker, which both run
// this script: UTF-8 where the bytes are UTF-8, else a character per byte.

export const utf8 = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true});
const windows1252 = new TextDecoder('windows-1252');
// windows-1252 gives other characters than U+0080 to U+009F for these bytes; put them back.
const kFrom1252 = new Map(Array.from({length: 32}, (_, i) => 0x80 + i)
  .map((byte) => [windows1252.decode(Uint8Array.of(byte)), String.fromCharCode(byte)]));
const k1252Special = new RegExp(`[${[...kFrom1252.keys()].join('')}]`, 'g');

export const characterPerByte = (bytes) =>
  windows1252.decode(bytes).replace(k1252Special, (c) => kFrom1252.get(c));

export function decodeBytes(bytes) {
  try {
    return {text: utf8.decode(bytes), bytePerCharacter: false};
  } catch {
    return {text: characterPerByte(bytes), bytePerCharacter: true};
  }
}
