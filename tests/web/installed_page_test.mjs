// The page as a package installs it, opened from the disk in headless Chromium as a user
// opens it, with no server and no connection: it must open on the example plan and offer
// the example's three tables, byte for byte those of tests/e2e/cases/example.
//
// Usage: node installed_page_test.mjs PAGE   (PAGE: /usr/share/vfotables/vfotables.html, say)
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';

const [pagePath] = process.argv.slice(2);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const kTables = ['min.inc', 'mid.inc', 'max.inc'];

const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
const faults = [];
try {
  const context = await browser.newContext({offline: true});
  const page = await context.newPage();
  page.on('pageerror', (error) => faults.push(`a script error on the page: ${error.message}`));
  await page.goto(pathToFileURL(path.resolve(pagePath)).href);
  await page.waitForFunction(() => document.body.dataset.runs === '1', null, {timeout: 30000});
  const offered = await page.evaluate(async (names) => Promise.all(names.map(async (name) => {
    const link = document.getElementById(name.replace('.', '-'));
    if (!link.href || !link.checkVisibility()) return null;
    return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
  })), kTables);
  for (const [i, name] of kTables.entries()) {
    const expected = fs.readFileSync(path.join(root, 'tests/e2e/cases/example', name));
    if (offered[i] === null) {
      faults.push(`${name}: not offered`);
    } else if (!Buffer.from(offered[i]).equals(expected)) {
      faults.push(`${name}: not the example's ${name}`);
    }
  }
} finally {
  await browser.close();
}
for (const fault of faults) console.log(`FAILED: ${pagePath}: ${fault}`);
if (faults.length === 0) console.log(`${pagePath}: opens from the disk and offers the example's tables`);
process.exit(faults.length ? 1 : 0);
