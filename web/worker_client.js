'use strict';
// The core, in a worker made from the page's own text. A run superseded by an edit is
// dropped: one run at a time goes to the worker, and of the plans that came meanwhile only the
// latest follows it. The plan goes as a Blob, which the worker reads itself, or as typed
// text, which it makes bytes: the page's thread never holds a large plan's bytes, nor encodes
// them.

const kWorkingAfter = 400;  // milliseconds of a run before the status says it is working

const core = {
  worker: new Worker(URL.createObjectURL(new Blob(
    [$('core-module').textContent, '\n', $('plan-text').textContent, '\n',
     $('core-worker').textContent], {type: 'text/javascript'}))),
  ready: false,   // the module has loaded in the worker
  nextId: 0,
  running: null,  // {id, started, plan, look} of the run in the worker
  queued: null,   // the latest plan that waits for it
  working: 0,     // the timer that says "Working…"
  answers: new Map(),  // id → resolve, of each calibration asked
};

// The worker's answer to a calibration (see calibrate in worker.js), as a promise; it comes
// in turn with the runs, never holding up the page.
function askCalibration(question) {
  return new Promise((resolve) => {
    const id = ++core.nextId;
    core.answers.set(id, resolve);
    core.worker.postMessage({id, calibrate: question});
  });
}

// Runs `plan` ({blob} or {text, bytePerCharacter}); `look` when its result should be
// brought into view, as a loaded file's is.
function request(plan, look) {
  core.queued = {id: ++core.nextId, plan, look};
  document.body.setAttribute('aria-busy', 'true');
  clearTimeout(core.working);
  core.working = setTimeout(() => sayStatus('Working…'), kWorkingAfter);
  sendQueued();
}

function sendQueued() {
  if (core.running || !core.queued || !core.ready) return;
  core.running = {...core.queued, started: performance.now()};
  core.queued = null;
  core.worker.postMessage({id: core.running.id, plan: core.running.plan});
}

core.worker.onmessage = ({data}) => {
  if (data.failed) {
    sayStatus(`The tables' code did not load in this browser: ${data.failed}`);
  } else if (data.calibrated) {
    core.answers.get(data.id)?.(data.calibrated);
    core.answers.delete(data.id);
  } else if (data.ready) {
    core.ready = true;
    sendQueued();
  } else {
    const done = core.running;
    core.running = null;
    if (!core.queued && done && data.id === done.id) {
      clearTimeout(core.working);
      document.body.removeAttribute('aria-busy');
      showRun(data.result, done);
      performance.measure('vfotables core', {start: done.started, duration: data.result.coreTime});
      performance.measure('vfotables run', {start: done.started});
    }
    sendQueued();
  }
};
core.worker.onerror = (event) => {
  sayStatus(`The tables' code failed in this browser: ${event.message}`);
};
