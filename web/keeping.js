// Keeping the plan. Each tab has an identity of its own, kept in its session storage, and
// keeps under it, in this browser's local storage, its plan and its plans before (Start over,
// a file opened, a large paste, a calibration: each keeps the plan it replaces), each with
// its time. So a reload shows the tab's own plan and its own plans before, and a tab closed
// without choosing leaves its plan where a new tab finds it. A tab copied with its session
// storage (Duplicate, or opened by another) learns that its identity is taken and takes a new
// one before it writes anything. The plan the next visit opens is the one the latest tab
// kept, unless another tab kept one since this one did: then this tab says so and leaves it,
// until the user chooses. Local storage writes while the page waits (a megabyte takes it a
// fifth of a second), so only a plan of up to kKeepable characters or bytes is kept.
import {$, plural, when} from './dom.js';
import {box} from './box.js';
import {isExample, loadedFile, isBytePerCharacter, setAside} from './source.js';

const kStorageKey = 'vfotables plan';
const kTabIdKey = 'vfotables tab';
const kRecordKey = (tab) => `vfotables tab ${tab}`;
const kAliveKey = (tab) => `vfotables open ${tab}`;
const kHelloKey = 'vfotables hello';
const kTakenKey = 'vfotables taken';
const kKeepable = 256 * 1024;
const kBeforeBudget = 1024 * 1024;  // characters of plans before a tab keeps in storage
const kMostBefore = 8;   // plans before a tab keeps
const kMostTabs = 12;    // tabs whose plans are kept; the oldest closed ones go first
const kSavePause = 1000;  // milliseconds without a keystroke before the plan is kept

const keeping = {
  tab: '',            // this tab's identity
  instance: Math.random().toString(36).slice(2),
  copied: false,      // another tab holds this identity: take a new one before writing
  timer: 0,
  unsaved: false,     // an edit not kept yet
  otherTab: false,    // another tab kept its plan for the next visit since this one did
  before: [],         // plans before, newest first: {plan, time} (plan as planNow or kept)
  downloaded: {},     // the tables this tab last downloaded: file name → {text, time}
  openPlan: null,     // puts a plan in the box (page.js)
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

const newIdentity = () => Math.random().toString(36).slice(2);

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
  const file = loadedFile();
  if (file) return {name: file.name, blob: file.blob, bytes: file.bytes, size: file.size};
  return {text: box.value, bytePerCharacter: isBytePerCharacter(), example: isExample()};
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

const fromKept = (kept) => ({kept, ...kept});

// What a plan is, in a few words, for the button that brings it back.
function planWords(plan) {
  if (plan.words) return plan.words;
  if (plan.example) return 'the example';
  if (plan.name !== undefined) return `${plan.name}, ${plural(plan.size ?? plan.bytes.length, 'byte')}`;
  if (plan.text === undefined) return 'a plan too large to keep';
  return `typed, ${plural(plan.text.length, 'character')}`;
}


// --- This tab's identity ------------------------------------------------------------------
// A copy of a tab says hello with the identity it was given; the tab that holds it answers.
function claimIdentity() {
  keeping.tab = readKept('session', kTabIdKey) ?? newIdentity();
  writeKept('session', kTabIdKey, keeping.tab);
  writeKept('local', kAliveKey(keeping.tab), keeping.instance);
  writeKept('local', kHelloKey, {tab: keeping.tab, instance: keeping.instance, time: Date.now()});
}

function ownIdentity() {
  if (!keeping.copied) return;
  keeping.copied = false;
  keeping.tab = newIdentity();
  writeKept('session', kTabIdKey, keeping.tab);
  writeKept('local', kAliveKey(keeping.tab), keeping.instance);
}

addEventListener('storage', (event) => {
  const value = (() => { try { return JSON.parse(event.newValue); } catch { return null; } })();
  if (!value) return;
  // A copy that has not taken its own identity yet is not the tab that holds it: were it to
  // answer the original's hello (after a reload), the original would give up its identity.
  if (event.key === kHelloKey && value.tab === keeping.tab && !keeping.copied &&
      value.instance !== keeping.instance) {
    writeKept('local', kTakenKey, {tab: keeping.tab, to: value.instance});
    // The copy leaves the identity to this tab; this tab is alive still.
    writeKept('local', kAliveKey(keeping.tab), keeping.instance);
  } else if (event.key === kTakenKey && value.to === keeping.instance) {
    keeping.copied = true;
  } else if (event.key === kStorageKey) {
    anotherTabKept(value);
  } else if (event.key?.startsWith('vfotables tab ')) {
    showKeptPlans();
  }
});

// --- Keeping ------------------------------------------------------------------------------
// The plans before as storage keeps them: the newest whole, up to kBeforeBudget characters.
function keptBefore() {
  let left = kBeforeBudget;
  return keeping.before.map(({plan, time}) => {
    const kept = keptForm(plan);
    const size = kept ? (kept.text ?? kept.bytes).length : 0;
    if (!kept || size > left) return {time, words: planWords(plan)};
    left -= size;
    return {time, plan: kept};
  });
}

function writeRecord() {
  ownIdentity();
  const kept = keptForm(planNow());
  const record = {plan: kept, words: planWords(planNow()), time: Date.now(), otherTab: keeping.otherTab,
                  before: keptBefore(), downloaded: keeping.downloaded};
  let done = writeKept('local', kRecordKey(keeping.tab), record);
  while (!done && record.before.length) {
    record.before.pop();
    done = writeKept('local', kRecordKey(keeping.tab), record);
  }
  pruneTabs();
  return {kept, done, record};
}

function save() {
  clearTimeout(keeping.timer);
  keeping.unsaved = false;
  const {kept, done, record} = writeRecord();
  const nextVisit = {...(kept ?? {tooLarge: true}), tab: keeping.tab, time: record.time};
  if (!keeping.otherTab) writeKept('local', kStorageKey, nextVisit);
  $('keep-state').textContent = kept && done ? '' : 'This plan is too large to keep, or this ' +
    'browser keeps nothing: download it to keep it.';
  showKeptPlans();
}

export function saveSoon() {
  keeping.unsaved = true;
  clearTimeout(keeping.timer);
  keeping.timer = setTimeout(save, kSavePause);
}

// Records of tabs beyond kMostTabs, the oldest closed ones first.
function pruneTabs() {
  const records = keptTabs().filter((t) => !t.open).sort((a, b) => a.record.time - b.record.time);
  const all = keptTabs().length;
  for (const t of records.slice(0, Math.max(0, all - kMostTabs))) {
    try { localStorage.removeItem(kRecordKey(t.tab)); } catch { /* nothing kept */ }
  }
}

// Every tab's record but this one's: {tab, record, open}.
function keptTabs() {
  const found = [];
  const local = storage('local');
  for (let i = 0; local && i < local.length; ++i) {
    const key = local.key(i);
    if (!key.startsWith('vfotables tab ')) continue;
    const tab = key.slice('vfotables tab '.length);
    if (tab === keeping.tab) continue;
    const record = readKept('local', key);
    if (record) found.push({tab, record, open: readKept('local', kAliveKey(tab)) !== null});
  }
  return found;
}

// An edit made just before the page is left or reloaded is kept too; a tab that closes is
// no longer open, and its plan is another tab's to find.
addEventListener('pagehide', () => {
  if (keeping.unsaved) save();
  try { if (!keeping.copied) localStorage.removeItem(kAliveKey(keeping.tab)); } catch { /* none */ }
});
addEventListener('pageshow', (event) => {
  if (event.persisted) writeKept('local', kAliveKey(keeping.tab), keeping.instance);
});

// The plan as it stands becomes the newest plan before (unless it is the unedited example).
function keepBefore() {
  const before = planNow();
  if (before.example && !loadedFile()) return;
  ownIdentity();
  keeping.before.unshift({plan: before, time: Date.now()});
  keeping.before.length = Math.min(keeping.before.length, kMostBefore);
}

// Replaces the plan by `open()`, keeping the plan it replaces one click away.
export async function replacePlan(open) {
  keepBefore();
  setAside('');
  await open();
  showPrevious();
  // Kept in a task of its own: a large plan takes a while to be found too large.
  keeping.unsaved = true;
  clearTimeout(keeping.timer);
  keeping.timer = setTimeout(save);
}

// Brings back plan before number `n`, keeping the plan it replaces in turn.
function backTo(n) {
  const [{plan}] = keeping.before.splice(n, 1);
  return replacePlan(() => keeping.openPlan(plan));
}

function showPrevious() {
  const button = $('back-to-previous');
  const latest = keeping.before.find((b) => b.plan.text !== undefined || b.plan.bytes !== undefined ||
                                           b.plan.blob);
  button.hidden = !latest;
  if (latest) button.textContent = `Back to the plan before (${planWords(latest.plan)})`;
  showKeptPlans();
}

// The list of kept plans: this tab's plans before, and the other tabs' plans, each with its
// time and a button that opens it (so any is two clicks away: the list, then the button).
function showKeptPlans() {
  const list = $('kept-plans-list');
  const items = [];
  const item = (text, open) => {
    const li = document.createElement('li');
    li.textContent = `${text} `;
    if (open) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Open it here';
      button.addEventListener('click', open);
      li.append(button);
    }
    items.push(li);
  };
  keeping.before.forEach(({plan, time}, n) => {
    const reachable = plan.text !== undefined || plan.bytes !== undefined || plan.blob;
    item(`This tab's plan before, ${when(time)}: ${planWords(plan)}${reachable ? '.' : ', not kept.'}`,
         reachable && (() => backTo(n)));
  });
  const others = keptTabs().sort((a, b) => b.record.time - a.record.time);
  let closedUnchosen = false;
  for (const {record, open} of others) {
    if (!record.plan || record.plan.example) continue;
    if (!open && record.otherTab) closedUnchosen = true;
    item(`${open ? 'A tab open now' : 'A closed tab'}, kept ${when(record.time)}: ${planWords(record.plan)}.`,
         () => replacePlan(() => keeping.openPlan(fromKept(record.plan))));
  }
  list.replaceChildren(...items);
  const part = $('kept-plans');
  part.hidden = items.length === 0;
  $('kept-plans-count').textContent = String(items.length);
  // A tab closed while told of another's plan was never asked: show where its plan is.
  if (closedUnchosen && !part.dataset.shown) {
    part.open = true;
    part.dataset.shown = 'yes';
  }
}

// --- Other tabs ----------------------------------------------------------------------------
function anotherTabKept(kept) {
  // A copy that has not taken its own identity yet hears the original under the same one.
  if (kept.tab === keeping.tab && !keeping.copied) return;
  // Nothing of this tab's is lost while it shows the unedited example or the same plan.
  const mine = keptForm(planNow());
  if (isExample() || (mine && kept.text !== undefined && kept.text === mine.text)) return;
  keeping.otherTab = true;
  save();
  showOtherTab(kept);
}

function showOtherTab(kept) {
  const what = kept?.tooLarge ? 'a plan too large to keep' : kept ? planWords(kept) : 'its plan';
  $('other-tab-words').textContent = `Another tab of this page kept its plan (${what}) for the ` +
    'next visit. This tab\'s plan stays here, kept under this tab; both are kept until you ' +
    'choose which one the next visit opens, and if you close this tab first, a new tab lists ' +
    'its plan under "Plans kept in this browser".';
  $('other-tab').hidden = false;
}

function settleOtherTab() {
  keeping.otherTab = false;
  $('other-tab').hidden = true;
}

// Starts keeping, with `openPlan(plan)` from the page, and restores the plan of the tab's
// last reload, else of the last visit; false when there is none, and the box keeps the example.
export async function startKeeping(openPlan) {
  keeping.openPlan = openPlan;
  claimIdentity();
  $('back-to-previous').addEventListener('click', () => {
    const n = keeping.before.findIndex((b) => b.plan.text !== undefined || b.plan.bytes !== undefined ||
                                             b.plan.blob);
    if (n !== -1) backTo(n);
  });
  $('keep-this-tab').addEventListener('click', () => {
    settleOtherTab();
    save();
  });
  $('open-other-tab').addEventListener('click', () => {
    const other = readKept('local', kStorageKey);
    settleOtherTab();
    if (other && !other.tooLarge) replacePlan(() => openPlan(fromKept(other)));
  });
  const own = readKept('local', kRecordKey(keeping.tab));
  keeping.before = (own?.before ?? []).map(({plan, time, words}) =>
    ({plan: plan ? fromKept(plan) : {words}, time}));
  const kept = own ? own.plan ?? {tooLarge: true} : readKept('local', kStorageKey);
  // A new tab that opens the plan of a tab closed since compares its tables with that tab's
  // downloads: the firmware was built from those. An open tab's downloads stay its own.
  const closed = !own && kept?.tab && readKept('local', kAliveKey(kept.tab)) === null;
  keeping.downloaded = (own ?? (closed ? readKept('local', kRecordKey(kept.tab)) : null))?.downloaded ?? {};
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
    setAside(own ? 'Kept over the reload.' : 'Kept from your last visit.');
    await openPlan(fromKept(kept));
    return true;
  }
  return false;
}

// The plan as it stands kept as a plan before, for an edit that replaces it at once (a
// calibration).
export function keepPlanBefore() {
  keepBefore();
  showPrevious();
}

// The include files this tab last downloaded, {name: {text, time}}, kept over a reload.
export const keptDownloads = () => keeping.downloaded;

export function keepDownload(name, text) {
  keeping.downloaded = {...keeping.downloaded, [name]: {text, time: Date.now()}};
  writeRecord();
}
