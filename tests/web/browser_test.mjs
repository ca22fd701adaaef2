// The page in headless Chromium against the command-line program. The end-to-end plans,
// failing plans, plans of unusual bytes and random plans (tools/random_plans.py) go into the
// page through its file input, as files of bytes; each download must be the program's file
// byte for byte, each report the program's report (address masked: it is a place in each
// build's own code) and the diagnostics the program's standard error. Then a table of what a
// user does, at a desktop's and a phone's size, each checked for what the page shows and by
// axe; the page with the keyboard alone; the plan kept over a reload; and the figures: the
// page's size, the time of a run, and a 50 MB plan of either encoding and typing in a 1 MB
// plan (time to results, the longest task of the page's thread, the renderer's peak memory).
//
// Usage: node browser_test.mjs PAGE PROGRAM [RANDOM_PLANS] [SCREENSHOTS]
//   PAGE the built web/index.html, PROGRAM the native vfotables, RANDOM_PLANS how many random
//   plans (default 240), SCREENSHOTS a folder for pictures of the page at each size.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {createRequire} from 'node:module';
import {chromium} from 'playwright-core';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const [pagePath, programPath, randomCount = '240', screenshotFolder] = process.argv.slice(2);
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

// The program's diagnostics as the page shows them: a character per byte where the plan
// is not UTF-8 throughout, else as shownText.
function shownDiagnostics(bytes, plan) {
  const utf8 = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true});
  try {
    utf8.decode(plan);
  } catch {
    return bytes.toString('latin1');
  }
  return shownText(bytes);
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
    return {status: run.status, out: run.stdout.toString('latin1'), err: shownDiagnostics(run.stderr, plan),
            files};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// What vfotables --calibrate prints for plan in a scratch folder: line 1 corrected.
function calibrateWithProgram(plan, wanted, measured) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vfotables-web-'));
  try {
    fs.writeFileSync(path.join(folder, 'bands.txt'), plan);
    const run = spawnSync(program, ['--calibrate', wanted, measured], {cwd: folder});
    check(run.status === 0, `vfotables --calibrate ${wanted} ${measured} succeeds (${run.stderr})`);
    return run.stdout.toString('latin1').replace(/\r?\n$/, '');
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Times of the page's own events, against the moment the page was opened: each change of the
// file input and each finished run (a change of data-runs).
function recordTimes() {
  window.runTimes = [];
  window.loadTimes = [];
  window.longTasks = [];
  window.eventTimes = [];
  new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map(
    (entry) => ({start: entry.startTime, duration: entry.duration})))).observe({type: 'longtask'});
  new PerformanceObserver((list) => window.eventTimes.push(...list.getEntries().map(
    (entry) => ({name: entry.name, start: entry.startTime, duration: entry.duration}))))
      .observe({type: 'event', durationThreshold: 16});
  new MutationObserver(() => window.runTimes.push(performance.now()))
      .observe(document, {attributes: true, attributeFilter: ['data-runs'], subtree: true});
  document.addEventListener('change', () => window.loadTimes.push(performance.now()), true);
}

const kDesktop = {width: 1280, height: 900};
const kPhone = {width: 390, height: 844};

async function openPage(browser, viewport = kDesktop) {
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

// The program's terminal shows the first of many diagnostics and a note of how many more
// there were; the page shows them all.
const kMoreNotShown = /: (\d+) more diagnostics? not shown$/;

// Whether the page's diagnostics are the program's: the same, or where the program left some
// out, every one it shows (but its note) and as many more as it says.
function sameDiagnostics(shown, printed) {
  if (JSON.stringify(shown) === JSON.stringify(printed)) return true;
  const more = kMoreNotShown.exec(printed.at(-1) ?? '');
  const kept = printed.slice(0, -1);
  return !!more && kept.every((line) => shown.includes(line)) &&
         shown.length === kept.length + Number(more[1]);
}

// The page's result on a plan against the program's.
function compare(name, shown, expected) {
  const stderrLines = expected.err.split('\n').filter((line) => line !== '');
  let ok = check(sameDiagnostics(shown.diagnostics, stderrLines),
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
  // Shown a character per byte, the quoted UTF-8 of the diagnostic too.
  utf8_with_a_stray_byte: Buffer.concat([Buffer.from('clock=125000\noffset=0\n10m\u00e9=28000\u00e9\n'),
                                          Buffer.from('; 20 \xb0C\n', 'latin1')]),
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
  // A slow machine may make the tables of a half-typed plan while typing goes on: wait for
  // the typing pause to pass and for the run of the whole plan to finish.
  await page.waitForTimeout(1000);
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n &&
                                    !document.body.hasAttribute('aria-busy'), before);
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

// Axe on the page as it stands, light and dark: no violation.
async function checkAxeBoth(page, what) {
  await checkAxe(page, what);
  await page.emulateMedia({colorScheme: 'dark'});
  await checkAxe(page, `${what}, dark`);
  await page.emulateMedia({colorScheme: 'light'});
}

// Axe on the page as it stands: no violation.
async function checkAxe(page, what) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({content: axeSource});
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) =>
      `${v.id}: ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')}`));
  check(violations.length === 0, `axe finds no violation ${what}: ${violations.join(' | ')}`);
}

// The calibrate panel: an entry and a counter's reading give the program's corrected line 1,
// which "Use this clock" puts in the plan as an edit that remakes the tables and that Ctrl+Z
// takes back.
async function checkCalibrate(browser) {
  const planLines = ['clock= 125000 ; the board oscillator', 'offset=0', ...kTwentyFour];
  const bytes = Buffer.from(planLines.join('\r\n') + '\r\n', 'latin1');
  for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    const page = await openPage(browser, viewport);
    await loadPlan(page, bytes);
    const original = await page.inputValue('#plan');
    await page.selectOption('#calibrate-entry', {index: 5});
    const wanted = await page.inputValue('#calibrate-wanted');
    check(Number(wanted) === 1040 && /^20m, middle: /.test(await text(page, '#calibrate-entry option:checked')), `${size}: choosing an entry gives its VFO frequency (${wanted})`);
    await page.fill('#calibrate-measured', '1040.0029');
    await page.waitForFunction(() => document.getElementById('calibrate-line').checkVisibility());
    const shown = await page.$eval('#calibrate-line', (e) => e.textContent);
    const expected = calibrateWithProgram(bytes, wanted, '1040.0029');
    check(shown === expected, `${size}: the corrected line is the program's (${shown} | ${expected})`);
    check(/2\.79 ppm fast/.test(await text(page, '#calibrate-words')),
          `${size}: the error in ppm (${await text(page, '#calibrate-words')})`);
    await checkAxeBoth(page, `${size}, the calibrate panel with a corrected clock`);
    const words = await text(page, '#words');
    await afterRun(page, () => page.click('#calibrate-use'));
    const edited = await page.inputValue('#plan');
    check(edited.split('\n')[0] === expected && edited.split('\n').slice(1).join('\n') ===
          original.split('\n').slice(1).join('\n'), `${size}: "Use this clock" changes line 1 alone`);
    check(await text(page, '#words') !== words, `${size}: the tables follow the corrected clock`);
    await page.focus('#plan');
    await afterRun(page, () => page.keyboard.press('Control+Z'));
    check(await page.inputValue('#plan') === original, `${size}: Ctrl+Z restores the plan`);
    check(await text(page, '#words') === words, `${size}: and the tables with it`);
    await page.fill('#calibrate-measured', '1.04');
    await page.waitForFunction(() => /looks like MHz/.test(document.getElementById('calibrate-words').textContent));
    check(await page.isHidden('#calibrate-use') && await page.isHidden('#calibrate-line'),
          `${size}: a reading in another unit is refused, nothing to use`);
    await page.close();
  }
}

// A MHz plan whose VFO frequency has more decimals than the tables show: choosing the entry
// gives the plan's exact one, and the tables' three decimals typed in are taken as it, as the
// program takes them, and said so.
async function checkCalibrateRounded(browser) {
  const planLines = ['clock=125 MHz', 'offset=10.7 MHz', ...Array(23).fill('29.6'), '10m high=29.6996'];
  const bytes = Buffer.from(planLines.join('\n') + '\n', 'latin1');
  const page = await openPage(browser);
  await loadPlan(page, bytes);
  await page.selectOption('#calibrate-entry', {index: 24});
  check(await page.inputValue('#calibrate-wanted') === '18.9996',
        `choosing an entry gives its exact VFO frequency (${await page.inputValue('#calibrate-wanted')})`);
  await page.fill('#calibrate-wanted', '19.000');
  await page.fill('#calibrate-measured', '18.9996379992');
  await page.waitForFunction(() => document.getElementById('calibrate-line').checkVisibility());
  const shown = await page.$eval('#calibrate-line', (e) => e.textContent);
  const expected = calibrateWithProgram(bytes, '19.000', '18.9996379992');
  check(shown === expected && expected === 'clock=125.00025 MHz',
        `the rounded VFO frequency gives the program's line (${shown} | ${expected})`);
  const note = await text(page, '#calibrate-note');
  check(/^WANTED 19\.000 is the VFO frequency 18\.9996 of line 26 as the tables round it/.test(note) &&
        /2 ppm fast/.test(await text(page, '#calibrate-words')), `and says which frequency it used (${note})`);
  await page.close();
}

// The contrast of two CSS colours "rgb(r, g, b)", as WCAG defines it.
function contrast(first, second) {
  const luminance = (color) => {
    const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const v = Number(c) / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [a, b] = [luminance(first), luminance(second)].sort((x, y) => y - x);
  return (a + 0.05) / (b + 0.05);
}

// Borders of the controls and the focus ring against what surrounds them: 3:1 at least.
async function checkNonTextContrast(page, what) {
  const pairs = await page.evaluate(() => {
    const background = (element) => {
      for (let e = element.parentElement; e; e = e.parentElement) {
        const color = getComputedStyle(e).backgroundColor;
        if (!color.endsWith(', 0)') && color !== 'transparent') return color;
      }
      return 'rgb(255, 255, 255)';
    };
    const found = [];
    for (const element of document.querySelectorAll('textarea, button, #diagnostics li, #warnings-line')) {
      if (!element.checkVisibility()) continue;
      const style = getComputedStyle(element);
      found.push({what: `border of ${element.id || element.tagName}`, color: style.borderTopColor,
                  against: background(element)});
    }
    const box = document.getElementById('plan');
    box.focus();
    found.push({what: 'focus ring', color: getComputedStyle(box).outlineColor, against: background(box)});
    box.blur();
    return found;
  });
  for (const pair of pairs) {
    const ratio = contrast(pair.color, pair.against);
    check(ratio >= 3, `${what}: ${pair.what} ${pair.color} on ${pair.against}: ${ratio.toFixed(2)}:1`);
  }
}

const inViewport = (page, selector) => page.evaluate((s) => {
  const element = document.querySelector(s);
  const box = element?.getBoundingClientRect();
  return !!box && element.checkVisibility() && box.top >= 0 && box.bottom <= innerHeight;
}, selector);

const text = (page, selector) => page.evaluate((s) => document.querySelector(s)?.innerText ?? '', selector);
const selection = (page) => page.evaluate(() => {
  const box = document.getElementById('plan');
  return document.activeElement === box ? box.value.slice(box.selectionStart, box.selectionEnd) : null;
});

const kTwentyFour = Array.from({length: 24}, (_, i) => `${Math.floor(i / 3) + 1}0m=${1000 + 10 * i}`);
const plan = (...lines) => Buffer.from(lines.join('\n') + '\n', 'latin1');

// What a user does, and what the page must then show: at each size, each checked by `expect`
// (which calls check) and, where `axe` says so, by axe.
const kUserCases = [
  {name: 'the example plan', axe: true, screenshot: true, plan: null,
   async expect(page, size) {
     const status = await text(page, '#status');
     check(/^Made min\.inc/.test(status) && !/warning/.test(status), `${size}: the status says the tables are made (${status})`);
     const names = await page.$$eval('#words th.band', (cells) => cells.map((c) => c.textContent));
     check(names[0] === '160m' && names.length === 8, `${size}: bands by the plan's own names (${names.join(', ')})`);
     const header = await page.$$eval('#words thead th', (cells) => cells.map((c) => c.textContent));
     check(header[2] === 'Word (hex)' && header[3] === 'Word (decimal)', `${size}: the word right after the point (${header.join(', ')})`);
     const step = await text(page, '#step');
     check(/^Frequencies in kHz\./.test(step) && / = 0\.0000291038 kHz\.$/.test(step),
           `${size}: the unit the core found, said once, and the step in plain decimals (${step})`);
     const rowHeaders = await page.$$eval('#words tbody th[scope=row]', (cells) => cells.length);
     check(rowHeaders === 24, `${size}: a row header on every row (${rowHeaders})`);
     const chartRows = await page.$$eval('#chart-text li', (items) => items.map((i) => i.textContent));
     check(chartRows.length === 9 && /^160m: VFO 10810 to 11000; image 114000 to 114190/.test(chartRows[0]),
           `${size}: the chart's text alternative (${chartRows[0]})`);
     check(await page.$eval('#chart svg', (svg) => svg.getAttribute('role') === 'img' &&
                            svg.querySelectorAll('rect').length >= 32), `${size}: the chart is drawn, an image with a name`);
     const scrolls = await page.evaluate(() => {
       const box = document.querySelector('#words').parentElement;
       return box.scrollWidth > box.clientWidth;
     });
     const sign = await page.isVisible('#scroll-sign');
     check(sign === scrolls, `${size}: the scroll sign shows exactly when the table scrolls (${scrolls})`);
     if (size === 'phone') check(scrolls && sign, 'phone: the words table scrolls, and says so');
     const wordColumn = await page.$eval('#words tbody td.word', (cell) => cell.getBoundingClientRect().right);
     check(wordColumn <= (size === 'phone' ? kPhone : kDesktop).width, `${size}: the hex word is on the screen (${wordColumn})`);
     if (size === 'desktop') check(!scrolls, 'desktop: the words table fits without scrolling sideways');
     const ticks = await page.$$eval('#chart text.tick', (labels) => labels.map((l) => l.textContent));
     check(ticks.length >= 6 && ticks[1] === (size === 'phone' ? '25000' : '20000') && ticks.some((t) => /frequency in kHz/.test(t)),
           `${size}: the chart's axis has ticks and its unit (${ticks.join(' | ')})`);
     check(/Hz, all in kHz or all in MHz/.test(await page.$eval('#help', (e) => e.textContent)),
           `${size}: the plan's help names every unit the program takes`);
     check(await page.$eval('link[rel=icon]', (l) => l.href.startsWith('data:image/svg+xml')),
           `${size}: the icon is part of the page, so that no request for one fails`);
     const width = await page.evaluate(() => document.documentElement.scrollWidth);
     check(width <= (size === 'phone' ? kPhone : kDesktop).width, `${size}: nothing but the table scrolls sideways (${width})`);
     await checkNonTextContrast(page, size);
   }},
  {name: 'a zero clock', axe: true, plan: plan('clock=0', 'offset=0', '1000'),
   async expect(page, size) {
     const words = await text(page, '#cause-words');
     check(/^No tables: line 1: /.test(words) && await inViewport(page, '#cause-words'),
           `${size}: the cause, about the clock line, in view (${words})`);
     check(await page.$eval('#cause', (e) => e.getAttribute('role') === 'alert'), `${size}: the cause is announced assertively`);
     const order = await page.evaluate(() => document.getElementById('cause-words').compareDocumentPosition(
       document.getElementById('report')) & Node.DOCUMENT_POSITION_FOLLOWING);
     check(order, `${size}: the cause before the report`);
     check(/^No tables/.test(await text(page, '#status')), `${size}: the status says there are no tables`);
   }},
  {name: 'a 25th frequency line', axe: false,
   plan: plan('clock=125000', 'offset=0', ...kTwentyFour, '25th=2000'),
   async expect(page, size) {
     const words = await text(page, '#cause-words');
     check(/line 27: a 25th frequency line/.test(words) && await inViewport(page, '#cause-words'),
           `${size}: the cause in plain words, in view (${words})`);
     await page.click('#cause-line');
     check(await selection(page) === '25th=2000', `${size}: the cause's link selects its line`);
   }},
  {name: 'a decimal comma', axe: true, plan: plan('clock=125000', 'offset=0', '10m=7,1', ...kTwentyFour.slice(1)),
   async expect(page, size) {
     const line = await text(page, '#warnings-line');
     check(/1 warning: these tables may not be what you meant/.test(line) && await inViewport(page, '#warnings-line'),
           `${size}: a warnings line beside the downloads, in view (${line})`);
     // The warning stands in its column on a phone, in a row under the entry's on a PC.
     const marked = await page.$$eval('#words tr.warned', (rows) => rows.map((r) =>
       r.innerText + (r.nextElementSibling?.checkVisibility() ? r.nextElementSibling.innerText : '')));
     check(marked.length === 1 && /'7,1' is not a plain number/.test(marked[0]) && /^10m/.test(marked[0]),
           `${size}: the affected row is marked with its warning (${marked})`);
     check(/with 1 warning/.test(await text(page, '#status')), `${size}: the status tells the warning`);
     check(await page.$eval('#diagnostics', (e) => e.getAttribute('aria-live') === 'polite'),
           `${size}: the diagnostics are a polite live region`);
     if (size === 'desktop') {
       const fit = await page.evaluate(() => {
         const box = document.querySelector('#words').parentElement;
         const warning = [...document.querySelectorAll('#words tr.warned + tr.warning-row td, #words tr.warned td.warn-col')]
           .find((cell) => cell.checkVisibility());
         const right = box.getBoundingClientRect().right;
         return {scrolls: box.scrollWidth > box.clientWidth, whole: !!warning && warning.checkVisibility() &&
                 warning.getBoundingClientRect().right <= right + 1 && warning.scrollWidth <= warning.clientWidth + 1};
       });
       check(!fit.scrolls && fit.whole, `desktop: a warning in the words table is whole, and the table fits 1280 px (${JSON.stringify(fit)})`);
     }
   }},
  {name: 'lone CRs', plan: Buffer.from('clock=125000\roffset=0\r1810\r1905\r2000\r\n'),
   async expect(page, size) {
     const notes = await text(page, '#file-notes');
     check(/Line 1 holds a CR that does not end it/.test(notes) && /first edit/.test(notes),
           `${size}: lone CRs told above the box, with the line and what an edit does (${notes})`);
     await page.click('#file-notes button');
     check(await selection(page) === '\n', `${size}: "Show it" selects the CR in the box`);
     const numbers = (await lineNumbers(page)).rows.map((r) => r.text);
     check(numbers.join() === '1,,,,,2', `${size}: a line the box breaks at a CR has no number of its own (${numbers})`);
     const before = await runs(page);
     await page.keyboard.press('End');
     await page.keyboard.type(' ');
     await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
     check(await page.isHidden('#file-notes') && /As typed/.test(await text(page, '#plan-source')),
           `${size}: after an edit the plan is the box's, and the note is gone`);
   }},
  {name: 'a PNG picture loaded as the plan', axe: true,
   plan: Buffer.from([0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 1, 0, 0, 0, 1, 0, 8, 6, 0]),
   async expect(page, size) {
     const status = await text(page, '#status');
     check(/not a text file: it is a PNG picture/.test(status) && !/fix line/.test(status) &&
           /not a text file/.test(await text(page, '#file-notes')),
           `${size}: a PNG is said to be no text file, in the status and above the box (${status})`);
   }},
  {name: 'a file of CR-only line ends', axe: true,
   plan: Buffer.from(['clock=125000', 'offset=0', ...kTwentyFour].join('\r') + '\r'),
   async expect(page, size) {
     const status = await text(page, '#status');
     if (!check(/lines end in CR alone/.test(status) && !/^Made/.test(status) &&
                /lines end in CR alone/.test(await text(page, '#file-notes')),
                `${size}: CR-only line ends said plainly, not "Made" (${status})`)) return;
     await afterRun(page, () => page.click('#file-notes button:has-text("Convert the line ends")'));
     const words = await page.$$eval('#words td.word', (cells) => cells.filter((_, i) => i % 2 === 0).map((c) => c.textContent));
     check(/^Made/.test(await text(page, '#status')) && words.length === 24 && words.every((w) => w !== '00000000') &&
           Buffer.from(await planOffered(page)).equals(Buffer.from(['clock=125000', 'offset=0', ...kTwentyFour].join('\n') + '\n')),
           `${size}: one click converts the line ends, and the tables are the plan's (${words.slice(0, 3)})`);
   }},
  {name: 'CR CR LF', plan: Buffer.from('clock=125000\r\r\noffset=0\r\r\n1810\r\r\n'),
   async expect(page, size) {
     const notes = await text(page, '#file-notes');
     check(/Line 1 ends in CR CR LF/.test(notes), `${size}: CR CR LF told above the box (${notes})`);
   }},
  {name: 'a Ctrl-Z', plan: Buffer.from('clock=125000\noffset=0\n1810\n\x1a1905\n2000\n'),
   async expect(page, size) {
     const notes = await text(page, '#file-notes');
     check(/Line 4 starts with a Ctrl-Z \(byte 1A\): the plan ends there, and the 11 bytes/.test(notes),
           `${size}: a Ctrl-Z told above the box (${notes})`);
   }},
  {name: 'a VFO above half the clock', plan: plan('clock=125000', 'offset=0', '10m=71000', '71010', '71020', ...kTwentyFour.slice(3)),
   async expect(page, size) {
     const first = await page.$eval('#chart-text li', (item) => item.textContent);
     check(/^10m: VFO 71000 to 71020 \(above half the clock\); image 53980 to 54000;/.test(first),
           `${size}: the chart tells a VFO above half the clock (${first})`);
   }},
  {name: 'a plan in hertz', plan: fs.readFileSync(path.join(root, 'tests/e2e/cases/hertz/bands.txt')),
   async expect(page, size) {
     const step = await text(page, '#step');
     check(/in Hz/.test(step) && / Hz\.$/.test(step), `${size}: Hz where the frequencies are in Hz (${step})`);
   }},
  {name: 'a clock line that names Hz in its comment', axe: false,
   plan: plan('clock=125000 kHz ; resolution 0.03 Hz', 'offset=0', ...kTwentyFour),
   async expect(page, size) {
     const step = await text(page, '#step');
     check(/^Frequencies in kHz\./.test(step) && / kHz\.$/.test(step),
           `${size}: the unit is the frequencies', not a word on line 1 (${step})`);
   }},
  {name: 'a plan in MHz', axe: true,
   plan: plan('clock=125 MHz', 'offset=9', '+', ...kTwentyFour.map((line) => line.replace(/=(\d)(\d+)$/, '=$1.$2'))),
   async expect(page, size) {
     const step = await text(page, '#step');
     check(/^Frequencies in MHz\./.test(step) && / = 0\.0000000291038 MHz\.$/.test(step),
           `${size}: a MHz plan's step in plain decimals (${step})`);
   }},
  {name: 'a clock in MHz with the bands in kHz', axe: true,
   plan: plan('clock=125 MHz', 'offset=0', ...kTwentyFour),
   async expect(page, size) {
     const words = await text(page, '#cause-words');
     check(/^No tables\. First fix line 1: the clock 125 is written in MHz, another unit .*write 125000 kHz .*The run then stopped at line 3: /.test(words) &&
           await inViewport(page, '#cause-words'),
           `${size}: the cause leads with the plan's fix, the unit of the clock (${words})`);
     check(/at line 3; fix line 1 first\.$/.test(await text(page, '#status')), `${size}: the status names the line to fix`);
     await page.click('#cause-line');
     check(await selection(page) === 'clock=125 MHz', `${size}: the cause's link selects the clock line`);
   }},
  {name: 'a plan of 27 warnings', axe: false,
   // the indented lines inside band 1, where each could be the line meant
   plan: plan('clock=125000', 'offset=0', `${kTwentyFour[0]},5`, ' 1810', ' 1811', ' 1812',
              ...kTwentyFour.slice(1).map((line) => `${line},5`)),
   async expect(page, size) {
     const shown = await page.$$eval('#diagnostics li', (items) => items.map((i) => i.textContent));
     check(shown.length === 27 && /with 27 warnings/.test(await text(page, '#status')),
           `${size}: all 27 warnings, not the terminal's first 20 (${shown.length})`);
     check(await page.locator('#words tr.warned').count() === 24 &&
           /the 24 marked rows/.test(await text(page, '#warnings-line')),
           `${size}: every row with a warning marked, bands 7 and 8 too`);
   }},
  {name: 'a chart of two bands at the plan\'s precision', axe: false,
   plan: plan('clock=125000.347 kHz', 'offset=0', '160m=1810', '1905', '2000', '80m=3500.25', '3650', '3800'),
   async expect(page, size) {
     const items = await page.$$eval('#chart-text li', (list) => list.map((i) => i.textContent));
     check(items.length === 3 && /^160m: VFO 1810\.000 to 2000\.000; image 123000\.347 to 123190\.347;/.test(items[0]) &&
           /^80m: VFO 3500\.250 to/.test(items[1]) && /^Half the clock: 62500\.17\d kHz\./.test(items[2]),
           `${size}: only the plan's bands, at its precision (${items.join(' | ')})`);
     const labels = await page.$$eval('#chart text.band-label', (list) => list.map((l) => l.textContent));
     check(labels.join() === '160m,80m', `${size}: no band drawn for unused entries (${labels})`);
   }},
  {name: 'a UTF-16 file', axe: true,
   plan: Buffer.from('\ufeffclock=125000\r\noffset=0\r\n1810\r\n', 'utf16le'),
   async expect(page, size) {
     const notes = await text(page, '#file-notes');
     check(/UTF-16/.test(notes) && !/CR|Latin-1/.test(notes), `${size}: a UTF-16 file is said to be so, and only that (${notes})`);
     const before = await runs(page);
     await page.click('#file-notes button:has-text("Convert it to UTF-8")');
     await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
     check(Buffer.from(await planOffered(page)).equals(Buffer.from('clock=125000\r\noffset=0\r\n1810\r\n')) &&
           (await page.inputValue('#plan')).startsWith('clock=125000\noffset=0'),
           `${size}: converted to UTF-8, the plan is read`);
     check(/^Made/.test(await text(page, '#status')) && await page.isVisible('#back-to-previous'),
           `${size}: the converted plan makes tables, and the file as loaded is one click away`);
   }},
  {name: 'a big-endian UTF-16 file without a byte order mark', axe: false,
   plan: Buffer.from(Buffer.from('clock=125000\noffset=0\n1810\n', 'utf16le').map((_, i, le) => le[i ^ 1])),
   async expect(page, size) {
     check(/UTF-16/.test(await text(page, '#file-notes')), `${size}: a big-endian UTF-16 file is said to be UTF-16`);
     await afterRun(page, () => page.click('#file-notes button:has-text("Convert it to UTF-8")'));
     check(Buffer.from(await planOffered(page)).equals(Buffer.from('clock=125000\noffset=0\n1810\n')),
           `${size}: its NULs before each byte say big-endian, and it is converted so (${await page.inputValue('#plan')})`);
   }},
  // The core takes a NUL in either of the first two bytes for UTF-16; the bytes say otherwise.
  {name: 'a plan that starts with a NUL', axe: false, plan: Buffer.from(`\0clock=125000\noffset=0\n${kTwentyFour.join('\n')}\n`),
   async expect(page, size) {
     const notes = await text(page, '#file-notes');
     check(!/UTF-16/.test(notes) && /^Made/.test(await text(page, '#status')),
           `${size}: a plan that starts with a NUL is not said to be UTF-16, nor offered a conversion that garbles it (${notes})`);
   }},
];

async function checkUserCases(browser) {
  for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    for (const userCase of kUserCases) {
      const page = await openPage(browser, viewport);
      if (userCase.plan) await loadPlan(page, userCase.plan);
      await userCase.expect(page, size);
      if (userCase.axe) await checkAxeBoth(page, `${size}, ${userCase.name}`);
      if (userCase.plan) {
        const expected = runProgram(userCase.plan);
        const shown = await pageResult(page);
        if (!/CR|Ctrl-Z|UTF-16|PNG/.test(userCase.name)) compare(`${size}, ${userCase.name}`, shown, expected);
      }
      if (userCase.screenshot && screenshotFolder) {
        await page.screenshot({path: path.join(screenshotFolder, `screenshot-${size}.png`), fullPage: true});
      }
      await page.close();
    }
  }
}

// The plan survives a reload, downloads as bands.txt byte for byte, and starts over.
async function checkKeepingTheWork(browser) {
  const context = await browser.newContext({viewport: kDesktop, acceptDownloads: true});
  const page = await context.newPage();
  await page.addInitScript(recordTimes);
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.runs === '1');
  const latin1 = Buffer.from('clock=125000 ; r\xe9f\r\noffset=0\n40m=7000\n', 'latin1');
  await loadPlan(page, latin1);
  const downloaded = async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#plan-download')]);
    return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
  };
  let got = await downloaded();
  check(got.name === 'bands.txt' && got.bytes.equals(latin1), 'the loaded plan downloads as bands.txt, byte for byte');
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  got = await downloaded();
  check(got.bytes.equals(latin1), 'after a reload the loaded plan is still the plan, byte for byte');
  const before = await runs(page);
  await page.click('#plan');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('7100\n');
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
  const typed = await page.inputValue('#plan');
  got = await downloaded();
  check(got.bytes.equals(Buffer.from(typed, 'latin1')),
        'an edited Latin-1 plan downloads in its own bytes');
  await page.waitForTimeout(1200);
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  check(await page.inputValue('#plan') === typed, 'after a reload the typed plan is still in the box');
  await page.click('#plan');
  await page.keyboard.press('Control+End');
  await page.keyboard.type('; typed just before a reload\n');
  const latest = await page.inputValue('#plan');
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  check(await page.inputValue('#plan') === latest, 'an edit made just before a reload is still in the box after it');
  check(/local storage/.test(await text(page, '#keeping')), 'the page says where it keeps the plan');
  await page.click('#start-over');
  await page.waitForFunction(() => document.getElementById('plan').value.startsWith('clock=125000 kHz'));
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  check((await page.inputValue('#plan')).startsWith('clock=125000 kHz, reference'), 'start over brings back the example, also after a reload');
  await context.close();
}

// Waits for a run after `action`, and for the page to be idle again.
async function afterRun(page, action) {
  const before = await runs(page);
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n &&
                                    !document.body.hasAttribute('aria-busy'), before);
}

// Types `plan` over the box's contents, and waits for its run and its keeping.
async function typePlan(page, typed) {
  await afterRun(page, async () => {
    await page.click('#plan');
    await page.keyboard.press('Control+A');
    await page.keyboard.insertText(typed);
  });
  await page.waitForTimeout(1200);
}

// Starting over and loading a file keep the plan before one click away, also after a reload;
// the note under the box follows the first edit of the example.
async function checkPlanBefore(browser) {
  const context = await browser.newContext({viewport: kDesktop});
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.runs === '1');
  check(await text(page, '#plan-source') === 'The example plan.', 'the note under the box: the example');
  await afterRun(page, async () => {
    await page.click('#plan');
    await page.keyboard.press('Control+End');
    await page.keyboard.type('; mine');
  });
  check(/^As typed/.test(await text(page, '#plan-source')), 'typing over the example, the note says it is typed');
  const typed = 'clock=125000\noffset=0\n; my own plan\n' + kTwentyFour.join('\n') + '\n';
  await typePlan(page, typed);
  await afterRun(page, () => page.click('#start-over'));
  await afterRun(page, () => page.keyboard.press('Control+Z'));
  check(await page.inputValue('#plan') === typed, 'Ctrl+Z in the box undoes start over');
  await page.waitForTimeout(1200);
  await afterRun(page, () => page.click('#start-over'));
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  check((await page.inputValue('#plan')).startsWith('clock=125000 kHz, reference'),
        'start over, then a reload: the example');
  const back = await text(page, '#back-to-previous');
  check(/^Back to the plan before \(typed, [\d,]+ characters\)$/.test(back), `the plan before is one click away (${back})`);
  await checkAxeBoth(page, 'with the plan before one click away');
  await afterRun(page, () => page.click('#back-to-previous'));
  check(await page.inputValue('#plan') === typed, 'start over is undone, after a reload too');
  await afterRun(page, () => page.setInputFiles('#plan-file', {name: 'other.txt', mimeType: 'text/plain',
                                                              buffer: Buffer.from('clock=1000\noffset=0\n')}));
  check(/^Back to the plan before \(typed/.test(await text(page, '#back-to-previous')),
        'loading a file keeps the plan before one click away');
  await afterRun(page, () => page.click('#back-to-previous'));
  check(await page.inputValue('#plan') === typed, 'loading a file is undone');
  check(/other\.txt/.test(await text(page, '#back-to-previous')), 'and the file is one click away in turn');
  await context.close();
}

// Two tabs of the page: neither takes the other's plan on a reload, starting over in one
// keeps the other's, and the one told of the other keeps both until the user chooses.
async function checkTabs(browser) {
  const context = await browser.newContext({viewport: kDesktop});
  const open = async () => {
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.body.dataset.runs === '1');
    return page;
  };
  const first = await open();
  const second = await open();
  const planOf = (name) => `clock=125000\noffset=0\n; the plan of the ${name} tab\n${kTwentyFour.join('\n')}\n`;
  await typePlan(first, planOf('first'));
  check(await first.isHidden('#other-tab') && await second.isHidden('#other-tab'),
        'a tab that shows the unedited example is not told of another tab\'s plan');
  await typePlan(second, planOf('second'));
  const told = await text(first, '#other-tab');
  check(/Another tab of this page kept its plan/.test(told), `the first tab is told of the second tab's plan (${told})`);
  await checkAxeBoth(first, 'with another tab\'s plan told');
  await checkNonTextContrast(first, 'another tab\'s plan told');
  await first.reload();
  await first.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  check(await first.inputValue('#plan') === planOf('first') && /Kept over the reload/.test(await text(first, '#plan-source')),
        'a reload shows the tab\'s own plan, not the other tab\'s');
  check(await first.isVisible('#other-tab'), 'after a reload the tab still says another tab kept its plan');
  await afterRun(second, () => second.click('#start-over'));
  await first.waitForTimeout(300);
  check(await first.inputValue('#plan') === planOf('first'), 'starting over in one tab leaves the other\'s plan');
  await first.click('#keep-this-tab');
  check(await first.isHidden('#other-tab'), 'the choice made, the note goes');
  const third = await open();
  check(await third.inputValue('#plan') === planOf('first'), 'the next visit opens the plan the user chose to keep');
  await typePlan(third, planOf('third'));
  check(await first.isVisible('#other-tab'), 'the first tab is told again when another tab keeps its plan');
  await afterRun(first, () => first.click('#open-other-tab'));
  check(await first.inputValue('#plan') === planOf('third') &&
        /^Back to the plan before \(typed/.test(await text(first, '#back-to-previous')),
        'opening the other tab\'s plan keeps this tab\'s one click away');
  await context.close();
}

// Each tab its own history: two tabs starting over in turn keep each its own plans before; a
// tab closed while told of another's plan leaves its latest edits to a new tab; a tab opened
// from another (its session storage copied) is a tab of its own from its first edit.
async function checkTabHistories(browser) {
  const planOf = (name) => `clock=125000\noffset=0\n; the plan of tab ${name}\n${kTwentyFour.join('\n')}\n`;
  const opened = async (page) => {
    await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
    return page;
  };
  let context = await browser.newContext({viewport: kDesktop});
  const open = async () => {
    const page = await context.newPage();
    await page.goto(pageUrl);
    return opened(page);
  };
  const a = await open();
  await typePlan(a, planOf('A'));
  const b = await open();
  await afterRun(b, () => b.click('#start-over'));
  await typePlan(b, planOf('B'));
  await afterRun(a, () => a.click('#start-over'));
  await afterRun(b, () => b.click('#start-over'));
  await a.waitForTimeout(300);
  await a.reload();
  await opened(a);
  await afterRun(a, () => a.click('#back-to-previous'));
  check(await a.inputValue('#plan') === planOf('A'),
        'two tabs starting over in turn: "Back to the plan before" in A brings back A\'s plan, not B\'s');
  const stored = await a.evaluate(() => Object.values(localStorage).join('\n'));
  check(stored.includes('tab A') && stored.includes('tab B'), 'both tabs\' plans are in storage');
  await context.close();

  // A told of B's plan goes on editing and is closed without choosing.
  context = await browser.newContext({viewport: kDesktop});
  const first = await open();
  await typePlan(first, planOf('A'));
  const second = await open();
  await typePlan(second, planOf('B'));
  check(await first.isVisible('#other-tab'), 'A is told of B\'s plan');
  const lastEdits = planOf('A') + '; A went on editing\n';
  await typePlan(first, lastEdits);
  await first.close({runBeforeUnload: true});
  const next = await open();
  const listed = await text(next, '#kept-plans');
  if (check(await next.isVisible('#kept-plans') && /A closed tab/.test(listed),
            `a new tab lists the plan of the tab closed without choosing (${listed})`)) {
    if (!(await next.$eval('#kept-plans', (d) => d.open))) await next.click('#kept-plans summary');
    const closedEntry = next.locator('#kept-plans-list li', {hasText: 'A closed tab'}).locator('button');
    await afterRun(next, () => closedEntry.first().click());
    check(await next.inputValue('#plan') === lastEdits, 'two clicks open the closed tab\'s last edits in the new tab');
    await checkAxeBoth(next, 'with the plans kept in this browser listed');
  }
  await context.close();

  // A tab opened from another: its session storage is a copy of the other's.
  context = await browser.newContext({viewport: kDesktop});
  const original = await open();
  await typePlan(original, planOf('A'));
  const [copy] = await Promise.all([context.waitForEvent('page'),
                                    original.evaluate(() => window.open(location.href))]);
  await opened(copy);
  await copy.waitForTimeout(300);
  check(await copy.inputValue('#plan') === planOf('A'), 'a copied tab opens with the plan it was copied with');
  await typePlan(copy, planOf('the copy'));
  const ids = await Promise.all([original, copy].map((page) => page.evaluate(() => sessionStorage.getItem('vfotables tab'))));
  check(ids[0] !== ids[1], `a copied tab takes an identity of its own on its first edit (${ids})`);
  check(await original.isVisible('#other-tab'), 'and the tab it was copied from is told of its plan');
  await original.reload();
  await opened(original);
  check(await original.inputValue('#plan') === planOf('A'), 'the original keeps its own plan over a reload');
  await copy.reload();
  await opened(copy);
  check(await copy.inputValue('#plan') === planOf('the copy'), 'the copy keeps its own plan over a reload');
  await context.close();

  // The original reloaded while its copy, unedited, still holds the same identity.
  context = await browser.newContext({viewport: kDesktop});
  const source = await open();
  await typePlan(source, planOf('A'));
  const identity = () => source.evaluate(() => sessionStorage.getItem('vfotables tab'));
  const held = await identity();
  const [twin] = await Promise.all([context.waitForEvent('page'), source.evaluate(() => window.open(location.href))]);
  await opened(twin);
  await twin.waitForTimeout(300);
  await source.reload();
  await opened(source);
  await source.waitForTimeout(300);
  await typePlan(source, planOf('A, edited after its reload'));
  const later = await open();
  const plans = await later.$$eval('#kept-plans-list li', (items) => items.map((li) => li.textContent));
  check(await identity() === held && plans.length === 2,
        `a tab reloaded while a copy of it is open keeps its identity, and no third plan appears (${plans.join(' | ')})`);
  await context.close();
}

// "Use this clock" taken back with a button that shows line 1 before and after, the focus
// staying in the panel; Wanted and Measured take a phone keypad's decimal comma.
async function checkCalibrationTakenBack(browser) {
  const planLines = ['clock=125000 ; the board oscillator', 'offset=0', ...kTwentyFour];
  const bytes = Buffer.from(planLines.join('\n') + '\n');
  for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    const page = await openPage(browser, viewport);
    await loadPlan(page, bytes);
    const original = await page.inputValue('#plan');
    const words = await text(page, '#words');
    check(await page.$eval('#calibrate-measured', (e) => e.inputMode === 'decimal') &&
          await page.$eval('#calibrate-wanted', (e) => e.inputMode === 'decimal'),
          `${size}: Wanted and Measured open a phone's numeric keypad`);
    await page.fill('#calibrate-wanted', '1040');
    await page.fill('#calibrate-measured', '1040,0029');
    await page.waitForFunction(() => document.getElementById('calibrate-line').checkVisibility(), null, {timeout: 5000})
      .catch(() => {});
    const expected = calibrateWithProgram(bytes, '1040', '1040.0029');
    check(await text(page, '#calibrate-line') === expected,
          `${size}: a decimal comma in Measured is read as the point (${await text(page, '#calibrate-words')})`);
    await page.fill('#calibrate-measured', '1040.0029');
    await page.waitForFunction(() => document.getElementById('calibrate-use').checkVisibility());
    await page.click('#calibrate-use');
    await page.waitForFunction(() => !document.body.hasAttribute('aria-busy'));
    const shown = {before: await text(page, '#calibrate-before'), after: await text(page, '#calibrate-after'),
                   focus: await page.evaluate(() => document.activeElement.id)};
    if (!check(shown.before === planLines[0] && shown.after === expected && await page.isVisible('#calibrate-toggle'),
               `${size}: the panel shows line 1 before and after, with a button to take it back (${JSON.stringify(shown)})`)) {
      await page.close();
      continue;
    }
    check(shown.focus !== 'plan' && await inViewport(page, '#calibrate-toggle'),
          `${size}: the focus stays in the panel, the button in view (${shown.focus})`);
    await afterRun(page, () => page.click('#calibrate-toggle'));
    check(await page.inputValue('#plan') === original && await text(page, '#words') === words,
          `${size}: one tap takes the corrected clock back, the tables with it`);
    check(/^Back to the plan before/.test(await text(page, '#back-to-previous')),
          `${size}: the plan before the calibration is kept among the plans before`);
    await afterRun(page, () => page.click('#calibrate-toggle'));
    check((await page.inputValue('#plan')).split('\n')[0] === expected, `${size}: and one more puts it in again`);
    await checkAxeBoth(page, `${size}, a calibration that can be taken back`);
    await page.close();
  }
}

// The numbers beside the box, as the page shows them after the next frame: each row in view,
// its text, its mark, what it says on hover and where it stands.
async function lineNumbers(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => {
    const box = document.getElementById('plan');
    const style = getComputedStyle(box);
    const content = box.getBoundingClientRect().top + box.clientTop;
    const rows = [...document.querySelectorAll('#plan-lines > div > div')].map((row) => {
      const rect = row.getBoundingClientRect();
      return {text: row.textContent, mark: row.className, says: row.title, top: rect.top, bottom: rect.bottom,
              shown: rect.bottom > content && rect.top < content + box.clientHeight};
    });
    return {rows, content, scrollTop: box.scrollTop, clientHeight: box.clientHeight,
            padding: parseFloat(style.paddingTop), lineHeight: parseFloat(style.lineHeight),
            numbered: rows.filter((r) => r.shown && r.text).map((r) => Number(r.text))};
  });
}

const consecutive = (numbers) => numbers.length > 0 && numbers.every((n, i) => i === 0 || n === numbers[i - 1] + 1);

// Line numbers beside the plan, at both widths, light and dark: the rows in view numbered and
// level with the box's lines however far it is scrolled, each diagnostic's line marked, the
// marks following the next run; a diagnostic's link still selects its line, and its number is
// in view beside it.
async function checkLineNumbers(browser) {
  // The indented line stands inside the last band, whose last line comes after it.
  const lines = ['clock=125000', 'offset=0', '10m=7,1', ...kTwentyFour.slice(1, 23),
                 ...Array.from({length: 200}, (_, i) => `; note ${i}`), ' 7000', kTwentyFour[23],
                 ...Array.from({length: 20}, (_, i) => `; end ${i}`)];
  const far = lines.indexOf(' 7000') + 1;
  for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    const page = await openPage(browser, viewport);
    await loadPlan(page, plan(...lines));
    let seen = await lineNumbers(page);
    const first = seen.rows.find((r) => r.text === '1');
    check(seen.numbered[0] === 1 && consecutive(seen.numbered) && seen.numbered.length >= 10 &&
          Math.abs(first.top - (seen.content + seen.padding)) < 1,
          `${size}: the lines in view are numbered from 1, level with the box's first line (${seen.numbered.slice(0, 5)}…)`);
    const marked = seen.rows.filter((r) => r.mark);
    check(marked.length === 1 && marked[0].text === '3' && marked[0].mark === 'warning' &&
          /bands\.txt:3: warning: '7,1' is not a plain number/.test(marked[0].says),
          `${size}: the warning's line is marked at its number, and says it (${JSON.stringify(marked)})`);
    // Scrolled to the end, the last number stands beside the last line: no drift on the way.
    await page.$eval('#plan', (box) => { box.scrollTop = box.scrollHeight; });
    seen = await lineNumbers(page);
    const last = seen.rows.find((r) => r.text === String(lines.length + 1));
    check(!!last && last.shown && Math.abs(last.bottom - (seen.content + seen.clientHeight - seen.padding)) < 1 &&
          consecutive(seen.numbered),
          `${size}: scrolled to the end, the last line's number is level with it (${JSON.stringify(last)})`);
    await page.locator('#diagnostics button', {hasText: `bands.txt:${far}:`}).click();
    check(await selection(page) === ' 7000', `${size}: a diagnostic's link selects its line, as before`);
    seen = await lineNumbers(page);
    const farRow = seen.rows.find((r) => r.text === String(far));
    const lineTop = (n) => seen.content + seen.padding + (n - 1) * seen.lineHeight - seen.scrollTop;
    check(!!farRow && farRow.shown && farRow.mark === 'warning' && Math.abs(farRow.top - lineTop(far)) < 1,
          `${size}: its line's number is in view beside it, marked (${JSON.stringify(farRow)})`);
    await checkAxeBoth(page, `${size}, line numbers with marks`);
    await page.emulateMedia({colorScheme: 'dark'});
    await checkNonTextContrast(page, `${size}, line numbers, dark`);
    await page.emulateMedia({colorScheme: 'light'});
    // A line put in above: the numbers stay the box's, the mark moves with the next run.
    await page.$eval('#plan', (box) => { box.scrollTop = 0; });
    await afterRun(page, async () => {
      await page.focus('#plan');
      await page.keyboard.press('Control+Home');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.type('; a line above\n');
    });
    seen = await lineNumbers(page);
    check(seen.numbered[0] === 1 && consecutive(seen.numbered) &&
          seen.rows.filter((r) => r.mark).map((r) => r.text).join() === '4',
          `${size}: after a line is put in above, the mark follows its line (${seen.rows.filter((r) => r.mark).map((r) => r.text)})`);
    await page.close();
  }
}

// The retlw bytes of an include file that differ in another, "line: 0XXh → 0YYh", found
// line by line as the firmware's assembler would read them.
function differingBytes(was, now) {
  const [a, b] = [was, now].map((file) => file.toString('latin1').split(/\r?\n/));
  const byteOf = (line) => /^\s*retlw\s+0([0-9A-F]{2})h/.exec(line ?? '')?.[1];
  const found = [];
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (byteOf(a[i]) !== byteOf(b[i])) found.push(`${i + 1}: 0${byteOf(a[i])}h → 0${byteOf(b[i])}h`);
  }
  return found;
}

// The page's list of what changed since the download: its sentences and, of each file's
// table, the rows of bytes as differingBytes says them, and each row's entry.
const changesShown = (page) => page.evaluate(() => ({
  shown: !!document.getElementById('changes')?.checkVisibility(),
  said: [...document.querySelectorAll('#changes-list li')].map((li) => li.textContent),
  files: Object.fromEntries([...document.querySelectorAll('#changes-tables table')].map((table) => [
    table.caption.textContent,
    [...table.tBodies[0].rows].filter((r) => /^\d/.test(r.cells[2].textContent)).map((r) =>
      ({bytes: `${r.cells[0].textContent}: ${r.cells[3].textContent} → ${r.cells[4].textContent}`,
        entry: r.cells[1].textContent, place: r.cells[2].textContent}))])),
}));

// What changed since the tables were downloaded, at both widths: after an edit and after a
// calibration, the retlw bytes that differ from the file last downloaded, each at its line and
// entry; the same after a download again; kept over a reload; each tab its own.
async function checkWhatChanged(browser) {
  const bytes = plan('clock=125000 ; the board oscillator', 'offset=0', ...kTwentyFour);
  for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    const context = await browser.newContext({viewport, acceptDownloads: true});
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.body.dataset.runs === '1');
    await loadPlan(page, bytes);
    check(await page.isHidden('#changes'), `${size}: nothing downloaded yet, nothing compared`);
    const download = async () => {
      const [file] = await Promise.all([page.waitForEvent('download'), page.click('#mid-inc')]);
      return fs.readFileSync(await file.path());
    };
    const downloaded = await download();
    let seen = await changesShown(page);
    if (!check(seen.shown && /^mid\.inc: the same as the mid\.inc you downloaded/.test(seen.said[1]) &&
               /^min\.inc: not downloaded/.test(seen.said[0]) && !Object.keys(seen.files).length,
               `${size}: just downloaded, mid.inc is the same, min.inc not downloaded (${seen.said})`)) {
      await context.close();
      continue;
    }
    // An edit of 20m's middle frequency.
    await afterRun(page, async () => {
      await page.evaluate(() => {
        const box = document.getElementById('plan');
        const start = box.value.indexOf('20m=1040');
        box.focus();
        box.setSelectionRange(start, start + '20m=1040'.length);
      });
      await page.keyboard.type('20m=1040.5');
    });
    let expected = differingBytes(downloaded, runProgram(Buffer.from(await planOffered(page))).files[1]);
    seen = await changesShown(page);
    check(expected.length > 0 && JSON.stringify(seen.files['mid.inc']?.map((r) => r.bytes)) === JSON.stringify(expected) &&
          seen.files['mid.inc'].every((r) => r.entry === '20m, middle') &&
          /^mid\.inc: \d+ bytes? of 1 entry differ from the mid\.inc you downloaded/.test(seen.said[1]),
          `${size}: after an edit, the bytes that differ, each at its line and entry (${JSON.stringify(seen)} | ${expected})`);
    await page.click('#changes-details summary');
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    check(width <= viewport.width, `${size}: the lines that differ fit the width (${width})`);
    await checkAxeBoth(page, `${size}, what changed since the download`);
    await page.reload();
    await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
    seen = await changesShown(page);
    check(JSON.stringify(seen.files['mid.inc']?.map((r) => r.bytes)) === JSON.stringify(expected),
          `${size}: after a reload, the tab still compares with its download (${seen.said})`);
    // A calibration: the clock corrected, so every word moves.
    await page.selectOption('#calibrate-entry', {index: 5});
    await page.fill('#calibrate-measured', '1040.0029');
    await page.waitForFunction(() => document.getElementById('calibrate-use').checkVisibility());
    await afterRun(page, () => page.click('#calibrate-use'));
    expected = differingBytes(downloaded, runProgram(Buffer.from(await planOffered(page))).files[1]);
    seen = await changesShown(page);
    const entries = new Set(seen.files['mid.inc']?.map((r) => r.entry));
    check(expected.length > 8 && JSON.stringify(seen.files['mid.inc']?.map((r) => r.bytes)) === JSON.stringify(expected) &&
          entries.size === 8 && seen.files['mid.inc'].every((r) => /^(1st \(lowest\)|2nd|3rd|4th \(highest\))$/.test(r.place)),
          `${size}: after a calibration, every byte that differs, placed in its word (${expected.length} bytes, ${[...entries]})`);
    await download();
    seen = await changesShown(page);
    check(/^mid\.inc: the same as/.test(seen.said[1]) && !Object.keys(seen.files).length,
          `${size}: downloaded again, the same (${seen.said[1]})`);
    // Another tab keeps its own: it has downloaded nothing.
    const other = await context.newPage();
    await other.goto(pageUrl);
    await other.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
    await typePlan(other, 'clock=125000\noffset=0\n' + kTwentyFour.join('\n') + '\n');
    check(await other.isHidden('#changes'), `${size}: another tab that downloaded nothing compares nothing`);
    // Closed, the tab leaves its plan and its downloads to the next visit.
    await other.close({runBeforeUnload: true});
    await typePlan(page, `${await page.inputValue('#plan')}; a comment, the tables as downloaded\n`);
    await page.close({runBeforeUnload: true});
    const next = await context.newPage();
    await next.goto(pageUrl);
    await next.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
    seen = await changesShown(next);
    check(/^mid\.inc: the same as/.test(seen.said[1] ?? ''),
          `${size}: a new tab that opens a closed tab's plan compares with that tab's download (${seen.said})`);
    await context.close();
  }
}

// The dark theme: where the system is set to dark, the page is dark, at both widths.
async function checkDarkTheme(browser) {
  for (const [size, viewport] of [['desktop', kDesktop], ['phone', kPhone]]) {
    const page = await browser.newPage({viewport, colorScheme: 'dark'});
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.body.dataset.runs === '1');
    const colors = await page.evaluate(() => ({page: getComputedStyle(document.documentElement).backgroundColor,
                                               ink: getComputedStyle(document.body).color,
                                               box: getComputedStyle(document.getElementById('plan')).backgroundColor}));
    const dark = (color) => contrast(color, 'rgb(0, 0, 0)') < 1.5;
    check(dark(colors.page) && dark(colors.box) && contrast(colors.ink, colors.page) >= 4.5,
          `${size}, dark: the page and the box are dark, the text ${contrast(colors.ink, colors.page).toFixed(1)}:1 (${JSON.stringify(colors)})`);
    await checkAxe(page, `${size}, the dark theme`);
    await checkNonTextContrast(page, `${size}, dark`);
    await page.close();
  }
}

// A 20 MB paste stays editable: the plan in parts, none of it read-only.
async function checkLargePaste(browser) {
  const page = await openPage(browser);
  const pasted = largePlan(20e6, 'utf8').toString();
  await page.evaluate((text) => {
    const box = document.getElementById('plan');
    box.focus();
    box.select();
    const data = new DataTransfer();
    data.setData('text/plain', text);
    window.pending = new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true});
  }, pasted);
  await page.waitForTimeout(300);
  await afterRun(page, () => page.evaluate(() => setTimeout(() => {
    window.pasteFrom = performance.now();
    document.getElementById('plan').dispatchEvent(window.pending);
  })));
  const state = await page.evaluate(() => ({readOnly: document.getElementById('plan').readOnly,
                                            editButton: document.getElementById('edit-large').checkVisibility(),
                                            parts: document.getElementById('box-part').checkVisibility(),
                                            longest: Math.max(0, ...window.longTasks.filter((t) => t.start + t.duration >= window.pasteFrom)
                                                                                  .map((t) => t.duration)),
                                            seconds: (window.runTimes.at(-1) - window.pasteFrom) / 1000}));
  check(!state.readOnly && !state.editButton && state.parts, `a 20 MB paste stays editable, in parts (${JSON.stringify(state)})`);
  await page.close();
  return state;
}

// On a phone, deleting the "+" line of the example: the short status beside the box says so.
async function checkStatusBesideTheBox(browser) {
  const page = await openPage(browser, kPhone);
  check(await text(page, '#box-status') === '✓ Tables made.', 'phone: a short status beside the box');
  await afterRun(page, async () => {
    await page.evaluate(() => {
      const box = document.getElementById('plan');
      const start = box.value.indexOf('\n+') + 1;
      box.focus();
      box.setSelectionRange(start, box.value.indexOf('\n', start) + 1);
    });
    await page.keyboard.press('Delete');
  });
  const shown = await text(page, '#box-status');
  check(/^✗ No tables at line 3/.test(shown) && await inViewport(page, '#box-status'),
        `phone: deleting the "+" line, the status beside the box says so, in view (${shown})`);
  await checkAxeBoth(page, 'phone, the short status of a failure');
  await page.close();
  const desktop = await openPage(browser, kDesktop);
  check(await desktop.isHidden('#box-status'), 'desktop: no short status, the results stand beside the box');
  await desktop.close();
}

// The live regions change only where the result does: typing a comment into a failing plan
// changes none of them; a new warning adds its diagnostic, and nothing else is said again.
async function checkAnnouncements(browser) {
  const page = await openPage(browser);
  await loadPlan(page, plan('clock=0', 'offset=0', '1000'));
  await page.evaluate(() => {
    window.spoken = [];
    const status = document.getElementById('status');
    const observer = new MutationObserver((records) => {
      for (const r of records) {
        const region = r.target.closest?.('[role=status], [role=alert], [aria-live]') ??
                       r.target.parentElement?.closest('[role=status], [role=alert], [aria-live]');
        window.spoken.push({region: region?.id, added: [...r.addedNodes].map((n) => n.textContent),
                            status: status.textContent});
      }
    });
    for (const region of document.querySelectorAll('[role=status], [role=alert], [aria-live]')) {
      observer.observe(region, {childList: true, characterData: true, subtree: true});
    }
  });
  const changes = async () => (await page.evaluate(() => window.spoken.splice(0)))
    .filter((c) => !(c.region === 'status' && c.status === 'Working…'));
  const type = (typed) => afterRun(page, async () => {
    await page.click('#plan');
    await page.keyboard.press('Control+End');
    await page.keyboard.type(typed);
  });
  await type('; a comment');
  await page.waitForTimeout(300);
  let seen = await changes();
  check(seen.every((c) => c.region === 'status') && seen.every((c, i, all) => all.at(-1).status === seen[0].status || c.status === 'Working…'),
        `a comment typed into a failing plan says nothing again (${JSON.stringify(seen)})`);
  check(seen.length === 0, `no live region changes when the result does not (${seen.length} changes)`);
  await type('\n2000,5');
  seen = await changes();
  const added = seen.flatMap((c) => c.added);
  check(seen.every((c) => c.region === 'diagnostics') && added.some((t) => /'2000,5' is not a plain number/.test(t)) &&
        !added.some((t) => /the clock is 0/.test(t)),
        `a new warning adds its diagnostic only (${JSON.stringify(seen)})`);
  await page.close();
}

// The plan as the page last computed it: the bytes its download link offers.
const planOffered = (page) => page.evaluate(async () =>
  Array.from(new Uint8Array(await (await fetch(document.getElementById('plan-download').href)).arrayBuffer())));

// A plan too long to edit in one piece is shown in parts: a diagnostic far down selects its
// line in the part that holds it, and an edit there is an edit of the plan at its place; in
// a file of LF, of CR LF, and in one shown a character per byte though most of it is UTF-8.
async function checkLongPlanInParts(browser) {
  const comments = Array.from({length: 8000}, (_, i) => `; comment ${i} of a long plan`);
  // the indented line inside the last band, whose last line comes after it
  const head = ['clock=125000', 'offset=9000', '+', ...kTwentyFour.slice(0, 23)];
  const lines = [...head, ...comments.slice(0, 6000), ' 7000', kTwentyFour[23], ...comments.slice(6000)];
  const far = head.length + 6001;
  const warm = lines.map((line, i) => (i > 40 && i < 90 ? `${line} 10 °C` : line));
  const files = {
    'LF': plan(...lines),
    'CR LF': Buffer.from(lines.join('\r\n') + '\r\n'),
    'UTF-8 with a stray Latin-1 byte': Buffer.concat([Buffer.from(warm.join('\n') + '\n'),
                                                      Buffer.from('; 20 \xb0C\n', 'latin1')]),
  };
  for (const [kind, original] of Object.entries(files)) {
    const page = await openPage(browser);
    await loadPlan(page, original);
    const total = kind.startsWith('UTF-8') ? '8,029' : '8,028';
    check(new RegExp(`^The box shows lines 1 to [0-9,]+ of the plan's ${total}, part 1 of [3-9]`)
              .test(await text(page, '#box-lines')),
          `${kind}: a long plan is shown in parts, and the page says which lines the box shows`);
    await page.locator('#diagnostics button', {hasText: `bands.txt:${far}:`}).click();
    check(await selection(page) === ' 7000',
          `${kind}: a diagnostic far down selects its line, and only its line, in its part`);
    check(!/part 1 of/.test(await text(page, '#box-lines')), `${kind}: the box shows the part of line ${far}`);
    const numbered = await lineNumbers(page);
    const farRow = numbered.rows.find((r) => r.text === String(far));
    check(!!farRow?.shown && farRow.mark === 'warning' && consecutive(numbered.numbered),
          `${kind}: beside the part, the plan's own line numbers, line ${far} marked (${numbered.numbered.slice(0, 3)}…)`);
    const before = await runs(page);
    await page.keyboard.type(';7000');
    await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
    // The box shows every line end as an LF, and an edit makes the plan what the box shows.
    const edited = original.toString('latin1').replace(/\r\n/g, '\n').replace('\n 7000\n', '\n;7000\n');
    check(Buffer.from(await planOffered(page)).toString('latin1') === edited,
          `${kind}: an edit in a later part is an edit of the plan at its place, byte for byte`);
    await page.click('#part-earlier');
    await page.click('#part-later');
    await page.click('#part-later');
    const partFirst = /^The box shows lines ([0-9,]+) to/.exec(await text(page, '#box-lines'))?.[1].replace(/,/g, '');
    check((await lineNumbers(page)).numbered[0] === Number(partFirst),
          `${kind}: another part numbered from its first line, ${partFirst}`);
    check(Buffer.from(await planOffered(page)).toString('latin1') === edited,
          `${kind}: moving between the parts changes nothing of the plan`);
    await page.focus('#plan');
    await page.keyboard.press('Enter');
    const more = (Number(total.replace(',', '')) + 1).toLocaleString('en');
    check((await text(page, '#box-lines')).includes(`of the plan's ${more},`),
          `${kind}: the line above the box follows an edit`);
    if (kind === 'LF') {
      await checkAxe(page, 'with a plan in parts');
      await checkNonTextContrast(page, 'a plan in parts');
      await page.focus('#part-later');
      for (let i = 0; i < 6; ++i) await page.keyboard.press('Enter');
      check(await page.evaluate(() => document.activeElement.id) === 'part-earlier',
            'at the last part, the keyboard\'s focus moves to the other part button');
      await page.click('#start-over');
      check(await text(page, '#box-lines') === '', 'a plan shown whole describes no parts');
    }
    await page.close();
  }
  // One line longer than a part: the box holds it whole, and says nothing of parts.
  const page = await openPage(browser);
  await loadPlan(page, plan(...head, ';' + 'L'.repeat(70000)));
  check(await page.isHidden('#box-part'), 'a plan of one part is shown whole, without parts');
  await page.close();
}

// A file over 4 MiB: shown from its start, read-only, lines found by its bytes; a line
// beyond the start said to be so until the whole plan is edited, which brings back the
// status of the run and the notes' buttons; after a reload, a word that it was not kept.
async function checkLargeFile(browser) {
  const page = await openPage(browser);
  // 23 frequency lines: a band short, so each indented line could be the one it lacks
  const lines = ['clock=125000', 'offset=9000', '+', '; two line ends in the box\r\r',
                 ...kTwentyFour.slice(0, 23),
                 ' 7000', ...Array.from({length: 150000}, (_, i) => `; comment ${i} of a large plan`),
                 ' 7001'];
  await loadPlan(page, Buffer.from(lines.join('\n') + '\n', 'latin1'));
  await page.locator('#diagnostics button', {hasText: 'bands.txt:28:'}).click();
  check(await selection(page) === ' 7000', 'a large file: a line after a CR CR LF found by the file\'s bytes');
  const summary = await text(page, '#status');
  await page.locator('#diagnostics button', {hasText: `bands.txt:${lines.length}:`}).click();
  check(/beyond the start/.test(await text(page, '#status')), 'a large file: a line beyond its start is said to be so');
  await page.click('#edit-large');
  await page.waitForFunction(() => !document.getElementById('plan').readOnly);
  check(await text(page, '#status') === summary, 'editing the whole plan brings back the status of the run');
  check(await page.locator('#file-note-list button', {hasText: 'Show it in the box'}).count() === 1,
        'editing the whole plan gives the file notes their buttons');
  await page.locator('#diagnostics button', {hasText: `bands.txt:${lines.length}:`}).click();
  check(await selection(page) === ' 7001', 'a large file being edited: its last line found');
  const before = await runs(page);
  await page.keyboard.type(';');
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.runs) >= 1);
  check(/last visit was too large to keep/.test(await text(page, '#keep-state')),
        'after a reload, the page says the last plan was too large to keep');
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
    core: performance.getEntriesByName('vfotables core').slice(1).map((entry) => entry.duration),
  }));
  await page.close();
  return {firstRun: median(firstRuns),
          exampleLoad: median(times.loads.map((load, i) => times.runs[i + 1] - load)),
          exampleRun: median(times.own),
          exampleCore: median(times.core)};
}

// A valid plan of about `size` bytes: 24 frequencies among comment lines in `encoding`.
function largePlan(size, encoding) {
  const comment = encoding === 'latin1' ? '; r\xe9glage du VFO, bande \xe0 \xe9couter\n' :
                                          '; réglage du VFO, bande à écouter – 40 m\n';
  const head = Buffer.from(['clock=125000', 'offset=9000', '+', ...kTwentyFour].join('\n') + '\n');
  const line = Buffer.from(comment, encoding);
  const lines = Math.ceil((size - head.length) / line.length);
  const plan = Buffer.alloc(head.length + lines * line.length);
  head.copy(plan);
  for (let i = 0; i < lines; ++i) line.copy(plan, head.length + i * line.length);
  return plan;
}

// The peak resident memory of the renderers of the browser `browserPid` (VmHWM; Linux).
function rendererPeak(browserPid) {
  const parent = (pid) => Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
  let peak = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (!fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      let pid = Number(entry);
      while (pid > 1 && pid !== browserPid) pid = parent(pid);
      if (pid !== browserPid) continue;
      const kb = Number(/VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${entry}/status`, 'utf8'))[1]);
      peak = Math.max(peak, kb * 1024);
    } catch { /* the process ended */ }
  }
  return peak;
}

// A 50 MB plan of each encoding, each in a browser of its own: from choosing the file to the
// results, the page's longest task meanwhile, and the renderer's peak memory; the tables must
// still be the program's.
async function measureLargePlans() {
  const figures = [];
  for (const encoding of ['utf8', 'latin1']) {
    const planBytes = largePlan(50e6, encoding);
    const file = path.join(os.tmpdir(), `vfotables-large-${encoding}.txt`);
    fs.writeFileSync(file, planBytes);
    const server = await chromium.launchServer({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
    const browser = await chromium.connect(server.wsEndpoint());
    const page = await openPage(browser);
    const idle = rendererPeak(server.process().pid);
    const before = await runs(page);
    await page.setInputFiles('#plan-file', file);
    await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before, {timeout: 60000});
    const times = await page.evaluate(() => ({load: window.loadTimes.at(-1), done: window.runTimes.at(-1),
                                             tasks: window.longTasks}));
    const longest = Math.max(0, ...times.tasks.filter((t) => t.start + t.duration >= times.load)
                                   .map((t) => t.duration));
    const peak = rendererPeak(server.process().pid);
    const seconds = (times.done - times.load) / 1000;
    const readOnly = await page.evaluate(() => document.getElementById('plan').readOnly);
    compare(`a 50 MB plan in ${encoding}`, await pageResult(page), runProgram(planBytes));
    check(readOnly && /large/.test(await text(page, '#file-notes')), `${encoding}: a large plan is shown read-only, and says so`);
    figures.push({encoding, size: planBytes.length, seconds, longest, peak, idle});
    await browser.close();
    await server.close();
    fs.rmSync(file);
  }
  return figures;
}

// Pasting a 1 MB plan over the box's contents, and dropping a 1 MB file on the box: the plan
// goes the way a loaded file goes, in parts, and the page's longest task from the paste or
// drop to the results is measured.
async function measurePasteAndDrop(browser) {
  const planBytes = largePlan(1e6, 'utf8');
  const figures = {};
  for (const how of ['paste', 'drop']) {
    const page = await openPage(browser);
    const before = await runs(page);
    await page.evaluate(({how, text}) => {
      const box = document.getElementById('plan');
      box.focus();
      box.select();
      const data = new DataTransfer();
      if (how === 'paste') data.setData('text/plain', text);
      else data.items.add(new File([text], 'dropped.txt', {type: 'text/plain'}));
      window.pending = how === 'paste' ?
        new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}) :
        new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true});
    }, {how, text: planBytes.toString()});
    // In a task of its own, as the browser hands the page a paste or a drop.
    await page.waitForTimeout(500);
    await page.evaluate(() => setTimeout(() => {
      window.inputFrom = performance.now();
      document.getElementById('plan').dispatchEvent(window.pending);
    }));
    await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before, {timeout: 60000});
    await page.waitForTimeout(300);
    const measured = await page.evaluate(() => ({
      longest: Math.max(0, ...window.longTasks.filter((t) => t.start + t.duration >= window.inputFrom)
                                                .map((t) => t.duration)),
      seconds: (window.runTimes.at(-1) - window.inputFrom) / 1000}));
    check(Buffer.from(await planOffered(page)).equals(planBytes), `a 1 MB plan by ${how}: the plan, byte for byte`);
    check(await page.isVisible('#box-part'), `a 1 MB plan by ${how}: shown in parts`);
    check(/^Back to the plan before \(the example\)|^Back to the plan before/.test(await text(page, '#back-to-previous')) ||
          await page.isHidden('#back-to-previous'), `a 1 MB plan by ${how}: the plan before is kept`);
    figures[how] = measured;
    await page.close();
  }
  return figures;
}

// Typing in a 1 MB plan: the longest pause a key meets (the longest event handled, or the
// longest task of the page's thread, while typing and until the plan is kept); and the same in
// a bare text box of the same text, which is what the browser itself takes.
async function measureTyping(browser) {
  const longest = await typingPause(browser, true);
  const bare = await typingPause(browser, false);
  return {longest, bare};
}

const kTyped = '; a comment typed in a large plan';

async function typingPause(browser, onThePage) {
  const page = await openPage(browser);
  const planBytes = largePlan(1e6, 'utf8');
  if (onThePage) {
    await loadPlan(page, planBytes);
  } else {
    await page.evaluate((text) => {
      const box = document.createElement('textarea');
      box.id = 'bare';
      box.className = 'bare';
      box.value = text;
      document.body.replaceChildren(box);
    }, planBytes.toString());
  }
  await page.click(onThePage ? '#plan' : '#bare');
  await page.keyboard.press('Control+End');
  await page.evaluate(() => { window.typingFrom = performance.now(); });
  const before = await runs(page);
  await page.keyboard.type(kTyped, {delay: 40});
  if (onThePage) await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, before);
  // Past the keeping of the plan, a second after the last key.
  await page.waitForTimeout(1300);
  const pauses = await page.evaluate(() => [
    ...window.longTasks.filter((t) => t.start >= window.typingFrom).map((t) => t.duration),
    ...window.eventTimes.filter((e) => e.start >= window.typingFrom).map((e) => e.duration)]);
  if (onThePage) {
    const typed = Buffer.from(await planOffered(page)).toString();
    check(typed.length === planBytes.toString().length + kTyped.length &&
          typed.replace(kTyped, '') === planBytes.toString(),
          'text typed in a part of a 1 MB plan is in the plan, which is otherwise as loaded');
  }
  await page.close();
  return Math.max(0, ...pauses);
}

const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
try {
  await checkExample(browser);
  await checkUserCases(browser);
  await checkCalibrate(browser);
  await checkCalibrateRounded(browser);
  await checkKeepingTheWork(browser);
  await checkPlanBefore(browser);
  await checkTabs(browser);
  await checkTabHistories(browser);
  await checkCalibrationTakenBack(browser);
  await checkLineNumbers(browser);
  await checkWhatChanged(browser);
  await checkDarkTheme(browser);
  const paste20 = await checkLargePaste(browser);
  await checkStatusBesideTheBox(browser);
  await checkAnnouncements(browser);
  await checkLongPlanInParts(browser);
  await checkLargeFile(browser);
  await checkReportAddresses(browser);
  await checkKeyboard(browser);
  const runTimes = await compareAllPlans(browser);
  const figures = await measure(browser);
  const typing = await measureTyping(browser);
  const pasting = await measurePasteAndDrop(browser);
  const large = await measureLargePlans();
  console.log(`page: ${fs.statSync(pagePath).size} bytes`);
  console.log(`opening the page to the first finished run: ${figures.firstRun.toFixed(0)} ms (median of 7)`);
  console.log(`a run of the example plan, the core and the page's update: ` +
              `${figures.exampleRun.toFixed(2)} ms (median of 30), the core's part ` +
              `${figures.exampleCore.toFixed(2)} ms`);
  console.log(`loading the example plan from a file to the finished page: ` +
              `${figures.exampleLoad.toFixed(1)} ms (median of 30)`);
  console.log(`a run of any compared plan: ${median(runTimes).toFixed(1)} ms median, ` +
              `${Math.max(...runTimes).toFixed(1)} ms at most`);
  // Figures against the targets, told, not checked: a loaded machine makes any time longer.
  const against = (ok) => (ok ? 'within the target' : 'OVER the target');
  console.log(`typing in a 1 MB plan: the longest pause ${typing.longest.toFixed(0)} ms ` +
              `(${against(typing.longest <= 50)} of 50 ms); in a bare text box of the same ` +
              `plan in this browser: ${typing.bare.toFixed(0)} ms`);
  for (const [how, f] of Object.entries(pasting)) {
    console.log(`a 1 MB plan by ${how}: results in ${f.seconds.toFixed(2)} s, the longest task of ` +
                `the page's thread ${f.longest.toFixed(0)} ms (${against(f.longest <= 200)} of 200 ms)`);
  }
  console.log(`a 20 MB plan by paste: results in ${paste20.seconds.toFixed(2)} s, the longest task of ` +
              `the page's thread ${paste20.longest.toFixed(0)} ms (${against(paste20.longest <= 200)} of 200 ms)`);
  for (const f of large) {
    console.log(`a ${(f.size / 1e6).toFixed(0)} MB plan in ${f.encoding}: results in ` +
                `${f.seconds.toFixed(2)} s (${against(f.seconds < 1)} of 1 s), the longest task ` +
                `of the page's thread ${f.longest.toFixed(0)} ms (${against(f.longest <= 200)} ` +
                `of 200 ms), renderer peak ${(f.peak / 1e6).toFixed(0)} MB, ` +
                `${(f.peak / f.size).toFixed(2)} × the file (${against(f.peak < 5 * f.size)} of 5 ×; ` +
                `${(f.idle / 1e6).toFixed(0)} MB before loading it, so the plan added ` +
                `${((f.peak - f.idle) / f.size).toFixed(2)} × its size, ${against(f.peak - f.idle < 2 * f.size)} of 2 ×)`);
  }
  console.log(`machine load while measuring: ${os.loadavg().map((l) => l.toFixed(1)).join(', ')} ` +
              `on ${os.cpus().length} cores`);
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
