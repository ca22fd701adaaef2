// What differs between two include files: the retlw lines whose byte differs, and the lines
// whose other text does (a word's comment, its frequencies). Each byte is placed in its word
// by the file's own text: a run of retlw lines is one word, least significant byte first.
// Pure functions of the files' texts, so that they are tested on their own.

const kRetlw = /^\s*retlw\s+0*([0-9A-Fa-f]{1,2})h\b\s*(.*)$/;

// Each line of an include file: {text, word, byte, value, rest} of a retlw line (the word and
// the byte from 0, the value in hex as written, the rest after it), {text} of any other.
export function tableLines(text) {
  let word = -1;
  let byte = -1;
  return text.split(/\r?\n/).map((line) => {
    const retlw = kRetlw.exec(line);
    if (!retlw) {
      byte = -1;
      return {text: line};
    }
    if (byte === -1) ++word;
    ++byte;
    return {text: line, word, byte, value: retlw[1].toUpperCase().padStart(2, '0'), rest: retlw[2]};
  });
}

// The lines of `now` that differ from those of `was`, each {line (from 1), word, byte, was, now}:
// `was` and `now` the bytes where both lines are retlw lines of different bytes, else the
// lines' texts (a comment differs, or a line is missing from one of them: '').
export function tableChanges(was, now) {
  const before = tableLines(was);
  const after = tableLines(now);
  const changes = [];
  for (let i = 0; i < Math.max(before.length, after.length); ++i) {
    const [a, b] = [before[i] ?? {text: ''}, after[i] ?? {text: ''}];
    if (a.text === b.text) continue;
    const place = {line: i + 1, word: b.word ?? a.word, byte: b.byte ?? a.byte};
    const bothBytes = a.value !== undefined && b.value !== undefined && a.word === b.word && a.byte === b.byte;
    if (bothBytes && a.value !== b.value) changes.push({...place, kind: 'byte', was: a.value, now: b.value});
    if (!bothBytes || a.rest !== b.rest) {
      changes.push({...place, kind: 'text', was: bothBytes ? a.rest : a.text, now: bothBytes ? b.rest : b.text});
    }
  }
  return changes;
}
