'use strict';
// Keeping the plan. The plan is kept in this browser's local storage for the next visit, and
// in the tab's session storage for its own reloads, so that a reload shows the tab's own plan
// even when another tab kept another since. A tab never silently takes the place of another
// tab's kept plan: when another tab keeps its plan, this one says so and keeps its own for
// itself only, until the user chooses. Starting over, loading a file and pasting a large plan
// keep the plan they replace one click away ("Back to the plan before"), also after a reload.
// Local storage writes while the page waits (a megabyte takes it a fifth of a second), so only
// a plan of up to kKeepable characters or bytes is kept.

const kStorageKey = 'vfotables plan';
const kPreviousKey = 'vfotables previous plan';
const kTabKey = 'vfotables plan of this tab';
const kTabIdKey = 'vfotables tab';
const kKeepable = 256 * 1024;
const kSavePause = 1000;  // milliseconds without a keystroke before the plan is kept

const keeping = {
  tab: '',            // this tab's name among the tabs that keep plans
  timer: 0,
  unsaved: false,     // an edit not kept yet
  otherTab: false,    // another tab kept its plan since this one did
  previous: null,     // the plan before the latest start over, load or paste (see planNow)
};

function storage(kind) {
  try { return kind === 'session' ? sessionStorage : localStorage; } catch { return null; }
}

function readKept(kind, key) {
  try { return JSON.parse(storage(kind)?.getItem(key) ?? 'null'); } catch { return null; }
}

function writeKept(kind, key, value) {
  try {
    storage(kind).setItem(key, JSON.stringify(value));
    return true;
  } catch {
    return false;
  }
}

keeping.tab = readKept('session', kTabIdKey) ?? Math.random().toString(36).slice(2);
writeKept('session', kTabIdKey, keeping.tab);

// A binary string: one character per byte, which storage keeps as it is.
function binaryString(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return text;
}

// The plan as it stands: {name, blob, bytes} of a loaded file, or {text, bytePerCharacter,
// example} of typed text.
function planNow() {
  const {file} = source;
  if (file) return {name: file.name, blob: file.blob, bytes: file.bytes, size: file.size};
  return {text: box.value, bytePerCharacter: source.bytePerCharacter, example: source.example};
}

// A plan as storage keeps it, or null when it is too large to keep.
function keptForm(plan) {
  if (plan.kept) return plan.kept;
  if (plan.blob) {
    return plan.bytes && plan.size <= kKeepable ? {name: plan.name, bytes: binaryString(plan.bytes)} : null;
  }
  return plan.text.length <= kKeepable ?
    {text: plan.text, bytePerCharacter: plan.bytePerCharacter, example: plan.example} : null;
}

// What a plan is, in a few words, for the button that brings it back.
function planWords(plan) {
  if (plan.example) return 'the example';
  if (plan.name !== undefined) return `${plan.name}, ${plural(plan.size ?? plan.bytes.length, 'byte')}`;
  return `typed, ${plural(plan.text.length, 'character')}`;
}

function save() {
  clearTimeout(keeping.timer);
  keeping.unsaved = false;
  const kept = keptForm(planNow());
  const record = {...(kept ?? {tooLarge: true}), tab: keeping.tab, otherTab: keeping.otherTab};
  const done = writeKept('session', kTabKey, record) &&
               (keeping.otherTab || writeKept('local', kStorageKey, record));
  $('keep-state').textContent = kept && done ? '' : 'This plan is too large to keep, or this ' +
    'browser keeps nothing: download it to keep it.';
  if (!done && !keeping.otherTab) writeKept('local', kStorageKey, {tooLarge: true, tab: keeping.tab});
}

function saveSoon() {
  keeping.unsaved = true;
  clearTimeout(keeping.timer);
  keeping.timer = setTimeout(save, kSavePause);
}

// An edit made just before the page is left or reloaded is kept too.
addEventListener('pagehide', () => {
  if (keeping.unsaved) save();
});

// Replaces the plan by `open()`, keeping the plan it replaces one click away.
async function replacePlan(open) {
  const before = planNow();
  if (!(before.example && !source.file)) {
    keeping.previous = before;
    writeKept('local', kPreviousKey, keptForm(before));
  }
  source.aside = '';
  await open();
  showPrevious();
  // Kept in a task of its own: a large plan takes a while to be found too large.
  keeping.unsaved = true;
  clearTimeout(keeping.timer);
  keeping.timer = setTimeout(save);
}

function showPrevious() {
  const button = $('back-to-previous');
  button.hidden = !keeping.previous;
  if (keeping.previous) button.textContent = `Back to the plan before (${planWords(keeping.previous)})`;
}

$('back-to-previous').addEventListener('click', () => {
  const previous = keeping.previous;
  if (previous) replacePlan(() => openPlan(previous));
});

// --- Other tabs ----------------------------------------------------------------------------
addEventListener('storage', (event) => {
  if (event.key !== kStorageKey || event.newValue === null) return;
  let kept = null;
  try { kept = JSON.parse(event.newValue); } catch { return; }
  if (!kept || kept.tab === keeping.tab) return;
  // Nothing of this tab's is lost while it shows the unedited example or the same plan.
  const mine = keptForm(planNow());
  if (source.example || (mine && kept.text !== undefined && kept.text === mine.text)) return;
  keeping.otherTab = true;
  save();
  showOtherTab(kept);
});

function showOtherTab(kept) {
  const what = kept?.tooLarge ? 'a plan too large to keep' : kept ? planWords(kept) : 'its plan';
  $('other-tab-words').textContent = `Another tab of this page kept its plan (${what}) for the ` +
    'next visit. This tab\'s plan stays here and is kept for this tab\'s reloads; both are ' +
    'kept until you choose which one the next visit opens.';
  $('other-tab').hidden = false;
}

function settleOtherTab() {
  keeping.otherTab = false;
  $('other-tab').hidden = true;
}

$('keep-this-tab').addEventListener('click', () => {
  settleOtherTab();
  save();
});

$('open-other-tab').addEventListener('click', () => {
  const other = readKept('local', kStorageKey);
  settleOtherTab();
  if (other && !other.tooLarge) replacePlan(() => openPlan({kept: other, ...other}));
});

// The plan of the tab's last reload, else of the last visit, else the example.
async function restore() {
  const own = readKept('session', kTabKey);
  const kept = own ?? readKept('local', kStorageKey);
  const previous = readKept('local', kPreviousKey);
  if (previous) keeping.previous = {kept: previous, ...previous};
  showPrevious();
  if (own?.otherTab) {
    keeping.otherTab = true;
    showOtherTab(readKept('local', kStorageKey));
  }
  if (kept?.tooLarge) {
    $('keep-state').textContent = 'The plan of your last visit was ' +
      'too large to keep, so the page starts with the example.';
  }
  if (kept && !kept.tooLarge && !kept.example) {
    source.aside = own ? 'Kept over the reload.' : 'Kept from your last visit.';
    await openPlan({kept, ...kept});
  } else {
    runTyped();
  }
}
