// What a loaded file is when it is not a plan's text: a picture, a word processor's document,
// rich text or other binary data, from its first bytes; and whether its lines end in CR
// alone; which UTF-16 a file is. Pure functions of bytes, so that they are tested on their own.

const kSignatures = [
  [[0x89, 0x50, 0x4e, 0x47], 'a PNG picture'],
  [[0xff, 0xd8, 0xff], 'a JPEG picture'],
  [[0x47, 0x49, 0x46, 0x38], 'a GIF picture'],
  [[0x42, 0x4d], 'a BMP picture'],
  [[0x25, 0x50, 0x44, 0x46], 'a PDF document'],
  [[0x50, 0x4b, 0x03, 0x04], 'a word processor\'s document (.docx, .odt) or another ZIP archive'],
  [[0xd0, 0xcf, 0x11, 0xe0], 'a word processor\'s document (.doc)'],
  [[0x7b, 0x5c, 0x72, 0x74, 0x66], 'rich text (.rtf), which holds formatting besides the text'],
];

// Of the first bytes, the share of control bytes beyond which a file is no text: a plan
// holds tabs, line ends and perhaps a Ctrl-Z, nothing else of C0.
const kLooked = 4096;
const kMostControls = 0.05;

// The kind of file that `bytes` starts, in a few words, or '' where they may be a plan. A
// UTF-16 file is text (the core says so, and the page converts it), not asked here.
export function notTextKind(bytes) {
  for (const [signature, kind] of kSignatures) {
    if (bytes.length >= signature.length && signature.every((byte, i) => bytes[i] === byte)) {
      // "BM" may start a plan's comment: a picture has a NUL among its first bytes too.
      if (signature.length > 2 || bytes.subarray(0, 64).includes(0)) return kind;
    }
  }
  const head = bytes.subarray(0, kLooked);
  let controls = 0;
  for (const byte of head) {
    if (byte < 0x20 && byte !== 9 && byte !== 10 && byte !== 13 && byte !== 0x1a) ++controls;
  }
  return head.length && controls / head.length > kMostControls ? 'binary data, not text' : '';
}

// Whether the lines of `bytes` end in CR alone, as old Mac programs write them: CRs and no LF.
export const endsLinesInCr = (bytes) => !bytes.includes(10) && bytes.includes(13);

// Whether `bytes` hold any byte above 0x7F: only then does their encoding show.
export const hasHighBytes = (bytes) => bytes.some((byte) => byte > 0x7f);

// Of the first bytes, the share of characters whose one byte is a NUL beyond which a file
// without a byte order mark is UTF-16: a plan's ASCII then has a NUL after (little-endian)
// or before (big-endian) every byte. A single NUL at the start is no such file.
const kUtf16Pairs = 256;
const kMostlyNul = 0.9;

// The encoding of a UTF-16 file, 'utf-16le' or 'utf-16be', by its byte order mark, else by
// where its NULs are; '' for any other file.
export function utf16Encoding(bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf-16le';
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf-16be';
  const pairs = Math.min(kUtf16Pairs, bytes.length >> 1);
  let little = 0;
  let big = 0;
  for (let i = 0; i < pairs; ++i) {
    const [even, odd] = [bytes[2 * i], bytes[2 * i + 1]];
    if (even !== 0 && odd === 0) ++little;
    if (even === 0 && odd !== 0) ++big;
  }
  if (pairs && little >= pairs * kMostlyNul) return 'utf-16le';
  if (pairs && big >= pairs * kMostlyNul) return 'utf-16be';
  return '';
}
