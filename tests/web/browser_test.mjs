// The page in headless Chromium against the command-line program. The end-to-end plans,
// failing plans, plans of unusual bytes and random plans (tools/random_plans.py) go into the
// page through its file input, as files of bytes; each download must be the program's file
// byte for byte, each report the program's report (address masked: it is a place in each
// build's own code) and the diagnostics the program's standard error. Then the page with the
// keyboard alone and on a phone's width, and the figures: the page's size, the time from
// opening it to the first finished run, and the time of a run.
//
// Usage: node browser_test.mjs PAGE PROGRAM [RANDOM_PLANS] [SCREENSHOT]
//   PAGE the built web/index.html, PROGRAM the native vfotables, RANDOM_PLANS how many random
//   plans (default 240), SCREENSHOT where to save a picture of the page with the example plan.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';

const [pagePath, programPath, randomCount = '240', screenshotPath] = process.argv.slice(2);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const program = path.resolve(programPath);
const kTables = ['min.inc', 'mid.inc', 'max.inc'];

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

// Bytes as the page shows text: UTF-8 where they are UTF-8, else a character per byte.
function shownText(bytes) {
  try {
    return new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(bytes);
  } catch {
    return bytes.toString('latin1');
  }
}

const masked = (report) => report.replace(/ at [0-9A-F]{8}\.\n/, ' at ########.\n');

// The program on plan in a scratch folder: its report, diagnostics, status and tables.
function runProgram(plan) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vfotables-web-'));
  try {
    fs.writeFileSync(path.join(folder, 'bands.txt'), plan);
    const run = spawnSync(program, [], {cwd: folder});
    const files = kTables.filter((name) => fs.existsSync(path.join(folder, name)))
        .map((name) => fs.readFileSync(path.join(folder, name)));
    return {status: run.status, out: run.stdout.toString('latin1'), err: shownText(run.stderr),
            files};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Times of the page's own events, against the moment the page was opened: each change of the
// file input and each finished run (a change of data-runs).
function recordTimes() {
  window.runTimes = [];
  window.loadTimes = [];
  new MutationObserver(() => window.runTimes.push(performance.now()))
      .observe(document, {attributes: true, attributeFilter: ['data-runs'], subtree: true});
  document.addEventListener('change', () => window.loadTimes.push(performance.now()), true);
}

async function openPage(browser, viewport = {width: 1280, height: 900}) {
  const page = await browser.newPage({viewport, acceptDownloads: true});
  page.on('pageerror', (error) => check(false, `no script error on the page: ${error.message}`));
  await page.addInitScript(recordTimes);
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.runs === '1');
  return page;
}

const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs));

// What the page shows after its latest run: the report, the notes and the downloads' bytes.
function pageResult(page) {
  return page.evaluate(async (names) => {
    const links = names.map((name) => document.getElementById(name.replace('.', '-')));
    const offered = links.filter((link) => link.href && link.checkVisibility());
    const files = await Promise.all(offered.map(async (link) =>
      Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()))));
    return {
      report: document.getElementById('report').textContent,
      diagnostics: Array.from(document.querySelectorAll('#diagnostics li'), (li) => li.textContent),
      files,
      offered: offered.length,
    };
  }, kTables);
}

async function loadPlan(page, plan) {
  const before = await runs(page);
  await page.setInputFiles('#plan-file', {name: 'bands.txt', mimeType: 'text/plain', buffer: plan});
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
}

// The page's result on a plan against the program's.
function compare(name, shown, expected) {
  const stderrLines = expected.err.split('\n').filter((line) => line !== '');
  let ok = check(JSON.stringify(shown.diagnostics) === JSON.stringify(stderrLines),
                 `${name}: the notes are the program's diagnostics\n  page: ` +
                 `${JSON.stringify(shown.diagnostics)}\n  program: ${JSON.stringify(stderrLines)}`);
  if (expected.status === 0) {
    ok = check(shown.report === '' && shown.offered === 3, `${name}: three downloads, no report`) && ok;
    expected.files.forEach((bytes, i) => {
      const got = Buffer.from(shown.files[i] ?? []);
      ok = check(got.equals(bytes), `${name}: ${kTables[i]} byte for byte ` +
                 `(${got.length} bytes on the page, ${bytes.length} from the program)`) && ok;
    });
  } else {
    ok = check(masked(shown.report) === masked(expected.out),
               `${name}: the program's report\n  page: ${JSON.stringify(shown.report)}\n` +
               `  program: ${JSON.stringify(expected.out)}`) && ok;
    ok = check(shown.offered === 0, `${name}: no download after a failure`) && ok;
  }
  return ok;
}

// Plans that fail, and plans of bytes that must reach the core unchanged: line ends, a
// Ctrl-Z, other character sets, a NUL, numbers that break the syntax.
const kFixedPlans = {
  zero_clock: 'clock=0\noffset=0\n1000\n',
  empty: '',
  overflow: 'clock=100000\noffset=0\n1e400\n',
  overflow_via_double: 'clock=1e-300\noffset=0\n1e300\n',
  negative_vfo: 'clock=100000\noffset=9000\n-\n1000\n',
  vfo_at_clock: 'clock=100000\noffset=0\n100000\n',
  out_of_range_in_mid: 'clock=100000\noffset=0\n1000\n100000\n1000\n',
  word_beyond_64_bits: 'clock=1e-10\noffset=0\n1000\n',
  twenty_five_frequencies: 'clock=100000 kHz\noffset=9000 kHz\n+\n' + '1000\n'.repeat(25),
  crlf_and_lone_cr: 'clock=125000\r\noffset=9000\r\n+\r\n1810\r\n19\r05\r\n2000\n',
  ctrl_z_ends_the_plan: 'clock=125000\noffset=0\n1810\n\x1a1905\n2000\n',
  ctrl_z_inside_a_line: 'clock=125000\noffset=0\n1810\x1a\n1905\n',
  latin1_comments: 'clock=125000 kHz ; r\xe9f\xe9rence\noffset=9000\n+ \xfcber 9 MHz\n160m \xe9t\xe9=1905\n',
  utf8_comments: Buffer.from('clock=125000 kHz ; r\u00e9f\u00e9rence\noffset=9000\n1810 \u2013 CW\n'),
  byte_order_mark: '\xef\xbb\xbfclock=125000\noffset=9000\n+\n1810\n',
  units_glued_to_numbers: 'clock=125000kHz\noffset=9,000\n+\n40m=7.1kHz\n7100\n7,2\n',
  nul_and_high_bytes_in_numbers: 'clock=125000\noffset=0\n1=18\x0010\n2=19\xff05\n3=-2000\n',
  tabs_and_blanks: 'clock=   125000\t; tab\noffset=\t9000\n\t+\n 1810\n1905 \t\n',
};

// name -> bytes: the reviewed end-to-end plans, the plans above, and random plans of every
// kind from the generator the cross-build comparison uses.
function comparisonPlans() {
  const plans = new Map();
  const cases = path.join(root, 'tests/e2e/cases');
  for (const name of fs.readdirSync(cases).sort()) {
    plans.set(name, fs.readFileSync(path.join(cases, name, 'bands.txt')));
  }
  for (const [name, plan] of Object.entries(kFixedPlans)) {
    plans.set(name, Buffer.isBuffer(plan) ? plan : Buffer.from(plan, 'latin1'));
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vfotables-plans-'));
  spawnSync('python3', [path.join(root, 'tools/random_plans.py'), folder, randomCount],
            {stdio: 'inherit'});
  for (const name of fs.readdirSync(folder).sort()) {
    plans.set(name, fs.readFileSync(path.join(folder, name, 'bands.txt')));
  }
  fs.rmSync(folder, {recursive: true, force: true});
  return plans;
}

async function compareAllPlans(browser) {
  const plans = comparisonPlans();
  const page = await openPage(browser);
  let compared = 0;
  for (const [name, plan] of plans) {
    await loadPlan(page, plan);
    if (!compare(name, await pageResult(page), runProgram(plan))) break;
    ++compared;
  }
  const times = await page.evaluate(() => ({loads: window.loadTimes, runs: window.runTimes}));
  const runTimes = times.loads.map((load, i) => times.runs[i + 1] - load);
  await page.close();
  check(compared === plans.size, `every plan compared (${compared} of ${plans.size})`);
  console.log(`${compared} of ${plans.size} plans through the page gave the program's ` +
              'downloads, reports and diagnostics');
  return runTimes;
}

// The first page, untouched: the example plan, and a real download.
async function checkExample(browser) {
  const page = await openPage(browser);
  const expected = runProgram(fs.readFileSync(path.join(root, 'examples/bands.txt')));
  compare('the example plan as the page opens', await pageResult(page), expected);
  for (const [i, name] of kTables.entries()) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(`#${name.replace('.', '-')}`)]);
    const bytes = fs.readFileSync(await download.path());
    check(download.suggestedFilename() === name && bytes.equals(expected.files[i]),
          `clicking ${name} downloads ${name}, byte for byte`);
  }
  const rows = await page.locator('#words tbody tr').count();
  check(rows === 24, `the words table has a row per band and point (${rows})`);
  await page.close();
}

// A report's address is a place in the page's module: the same for the same failure whenever
// the page is opened, another for another detection site.
async function checkReportAddresses(browser) {
  const reportOf = async (page, plan) => {
    await loadPlan(page, Buffer.from(plan));
    return (await pageResult(page)).report;
  };
  const address = (report) => report.match(/ at ([0-9A-F]{8})\.\n/)?.[1];
  const negativeVfo = 'clock=100000\noffset=9000\n-\n1000\n';
  const first = await openPage(browser);
  const second = await openPage(browser);
  const once = address(await reportOf(first, negativeVfo));
  const again = address(await reportOf(second, negativeVfo));
  const other = address(await reportOf(first, 'clock=100000\noffset=0\n' + '1000\n'.repeat(25)));
  check(once && once === again, `the same failure, the same address (${once}, ${again})`);
  check(other && once !== other,
        `another range check, another address (${once} for the VFO, ${other} for the index)`);
  await first.close();
  await second.close();
}

// Tab to the controls, type a plan, go to the line a diagnostic names, and take a download
// with Enter.
async function checkKeyboard(browser) {
  const page = await openPage(browser);
  const focused = () => page.evaluate(() => {
    const element = document.activeElement;
    return element.id || (element.closest('#diagnostics') ? 'a diagnostic' : element.tagName);
  });
  const reached = [];
  const tabTo = async (id) => {
    for (let i = 0; i < 12 && reached.at(-1) !== id; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await focused());
    }
    return check(reached.at(-1) === id, `Tab reaches ${id} (${reached.join(', ')})`);
  };
  await tabTo('plan');
  check(reached.includes('plan-file'), 'Tab passes the file input on its way to the plan');

  const plan = 'clock=100000\noffset=455\n+\n3500\n3650.25\n3800\n40m=7.1kHz\n';
  const before = await runs(page);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(plan);
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
  const expected = runProgram(Buffer.from(plan));
  compare('the typed plan', await pageResult(page), expected);

  await tabTo('a diagnostic');
  await page.keyboard.press('Enter');
  const selected = await page.evaluate(() => {
    const box = document.activeElement;
    return box.id === 'plan' ? box.value.slice(box.selectionStart, box.selectionEnd) : null;
  });
  check(selected === '40m=7.1kHz', `Enter on the diagnostic selects line 7 (${selected})`);

  await tabTo('min-inc');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  check(fs.readFileSync(await download.path()).equals(expected.files[0]),
        'Enter on min.inc downloads the typed plan\'s min.inc, byte for byte');
  await page.close();
}

// On a phone's width nothing but the words table (which scrolls in its own box) is wider
// than the screen.
async function checkPhoneWidth(browser) {
  const page = await openPage(browser, {width: 360, height: 740});
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  check(width <= 360, `the page fits a 360-pixel screen (${width} pixels wide)`);
  await page.close();
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Opening the page afresh, and loading the example plan again and again.
async function measure(browser) {
  const firstRuns = [];
  for (let i = 0; i < 7; ++i) {
    const page = await openPage(browser);
    firstRuns.push(await page.evaluate(() => window.runTimes[0]));
    await page.close();
  }
  const page = await openPage(browser);
  const example = fs.readFileSync(path.join(root, 'examples/bands.txt'));
  for (let i = 0; i < 30; ++i) await loadPlan(page, example);
  const times = await page.evaluate(() => ({
    loads: window.loadTimes,
    runs: window.runTimes,
    own: performance.getEntriesByName('vfotables run').slice(1).map((entry) => entry.duration),
  }));
  await page.close();
  return {firstRun: median(firstRuns),
          exampleLoad: median(times.loads.map((load, i) => times.runs[i + 1] - load)),
          exampleRun: median(times.own)};
}

async function takeScreenshot(browser) {
  const page = await openPage(browser, {width: 1280, height: 800});
  await page.screenshot({path: screenshotPath, fullPage: true});
  await page.close();
  console.log(`screenshot: ${screenshotPath}`);
}

const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
try {
  await checkExample(browser);
  await checkReportAddresses(browser);
  await checkKeyboard(browser);
  await checkPhoneWidth(browser);
  const runTimes = await compareAllPlans(browser);
  const figures = await measure(browser);
  if (screenshotPath) await takeScreenshot(browser);
  console.log(`page: ${fs.statSync(pagePath).size} bytes`);
  console.log(`opening the page to the first finished run: ${figures.firstRun.toFixed(0)} ms (median of 7)`);
  console.log(`a run of the example plan, the core and the page's update: ` +
              `${figures.exampleRun.toFixed(2)} ms (median of 30)`);
  console.log(`loading the example plan from a file to the finished page: ` +
              `${figures.exampleLoad.toFixed(1)} ms (median of 30)`);
  console.log(`a run of any compared plan: ${median(runTimes).toFixed(1)} ms median, ` +
              `${Math.max(...runTimes).toFixed(1)} ms at most`);
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
