// Loads one of the page's scripts of pure functions (web/parts.js, web/figures.js) as the page
// runs it, a classic script, and hands back the functions it declares. Their results are
// cloned into this realm, so that assert's deep comparisons see plain arrays and objects.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const web = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../../web');

export function loadScript(name, names) {
  const context = vm.createContext({});
  vm.runInContext(fs.readFileSync(path.join(web, name), 'utf8'), context, {filename: name});
  const functions = vm.runInContext(`({${names.join(', ')}})`, context);
  return Object.fromEntries(Object.entries(functions).map(
    ([name, f]) => [name, (...args) => structuredClone(f(...args))]));
}
