// The core, in a worker made from the page's own text. A run superseded by an edit is
// dropped: one run at a time goes to the worker, and of the plans that came meanwhile only the
// latest follows it. The plan goes as a Blob, which the worker reads itself, or as typed
// text, which it makes bytes: the page's thread never holds a large plan's bytes, nor encodes
// them.
import {$} from './dom.js';

const kWorkingAfter = 400;  // milliseconds of a run before the status says it is working

// The worker; `onResult(result, run)` gets each result that is still the plan's, `onStatus`
// what the page says of the worker itself.
export function startWorker({onResult, onStatus}) {
  const state = {
    worker: new Worker(URL.createObjectURL(new Blob(
      [$('core-module').textContent, '\n', $('core-worker').textContent], {type: 'text/javascript'}))),
    ready: false,   // the module has loaded in the worker
    nextId: 0,
    running: null,  // {id, started, plan, look} of the run in the worker
    queued: null,   // the latest plan that waits for it
    working: 0,     // the timer that says "Working…"
    answers: new Map(),  // id → resolve, of each calibration asked
  };

  function sendQueued() {
    if (state.running || !state.queued || !state.ready) return;
    state.running = {...state.queued, started: performance.now()};
    state.queued = null;
    state.worker.postMessage({id: state.running.id, plan: state.running.plan});
  }

  state.worker.onmessage = ({data}) => {
    if (data.failed) {
      onStatus(`The tables' code did not load in this browser: ${data.failed}`);
    } else if (data.calibrated) {
      state.answers.get(data.id)?.(data.calibrated);
      state.answers.delete(data.id);
    } else if (data.ready) {
      state.ready = true;
      sendQueued();
    } else {
      const done = state.running;
      state.running = null;
      if (!state.queued && done && data.id === done.id) {
        clearTimeout(state.working);
        document.body.removeAttribute('aria-busy');
        onResult(data.result, done);
        performance.measure('vfotables core', {start: done.started, duration: data.result.coreTime});
        performance.measure('vfotables run', {start: done.started});
      }
      sendQueued();
    }
  };
  state.worker.onerror = (event) => onStatus(`The tables' code failed in this browser: ${event.message}`);

  return {
    // Runs `plan` ({blob} or {text, bytePerCharacter}); `look` when its result should be
    // brought into view, as a loaded file's is.
    request(plan, look) {
      state.queued = {id: ++state.nextId, plan, look};
      document.body.setAttribute('aria-busy', 'true');
      clearTimeout(state.working);
      state.working = setTimeout(() => onStatus('Working…'), kWorkingAfter);
      sendQueued();
    },
    // The worker's answer to a calibration (see clockFor in worker.js), as a promise; it
    // comes in turn with the runs, never holding up the page.
    askCalibration(question) {
      return new Promise((resolve) => {
        const id = ++state.nextId;
        state.answers.set(id, resolve);
        state.worker.postMessage({id, calibrate: question});
      });
    },
  };
}
