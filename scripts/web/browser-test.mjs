#!/usr/bin/env node
// Runs a test program of the web build in a page of headless Chromium and exits with
// the program's exit code:
//   node scripts/web/browser-test.mjs --root DIR PROGRAM.js [ARGS...]
// DIR (the build folder, holding browser-test.html) is served on 127.0.0.1; the page
// loads PROGRAM.js (a file inside DIR) with ARGS as its command line. The program's
// standard output and error reach ours; the page's other console lines go to standard
// error with a "page:" prefix, and a WebGL error among them fails the run whatever the
// program says. A program that aborts exits 134. SCN_BROWSER_TEST_TIMEOUT: the seconds
// the program may take (default 300).
import fs from 'node:fs';
import path from 'node:path';

import { launchBrowser, openPage, serveFolder } from '../../tests/web/browser.mjs';

function usage(message) {
  process.stderr.write(`browser-test: ${message}\n` +
    'usage: node scripts/web/browser-test.mjs --root DIR PROGRAM.js [ARGS...]\n');
  process.exit(2);
}

const argv = process.argv.slice(2);
if (argv[0] !== '--root' || argv.length < 3) usage('a root folder and a program are needed');
const root = path.resolve(argv[1]);
const program = path.resolve(argv[2]);
if (!program.startsWith(root + path.sep) || !fs.existsSync(program)) usage(`${argv[2]} is not a file inside ${root}`);
if (!fs.existsSync(path.join(root, 'browser-test.html'))) usage(`${root} holds no browser-test.html`);
const timeout = Number(process.env.SCN_BROWSER_TEST_TIMEOUT || 300) * 1000;

let webglErrors = 0;
function log(line) {
  const output = /^page: (log|error): ([^]*)$/.exec(line);
  if (output !== null) {
    (output[1] === 'log' ? process.stdout : process.stderr).write(output[2] + '\n');
    return;
  }
  // WebGL's own errors, and those of the GL under it (ANGLE's "[.WebGL-...] GL_INVALID_...").
  if (/^page: \w+: (WebGL: |\[\.WebGL-[^\]]*\] ?GL_INVALID)/.test(line)) ++webglErrors;
  process.stderr.write(line + '\n');
}

const query = new URLSearchParams({ program: path.relative(root, program).split(path.sep).join('/') });
for (const arg of argv.slice(3)) query.append('arg', arg);

const server = await serveFolder(root);
const browser = await launchBrowser();
let code = 1;
try {
  const page = await openPage(browser, `${server.url}browser-test.html?${query}`, { log, timeout });
  await page.waitForFunction(() => window.testExit !== undefined, { timeout, polling: 100 });
  code = await page.evaluate(() => window.testExit);
} catch (error) {
  process.stderr.write(`browser-test: ${path.basename(program)}: ${error.message}\n`);
}
await browser.close();
await server.close();
if (code === 0 && webglErrors > 0) {
  process.stderr.write(`browser-test: the page reported ${webglErrors} WebGL error(s)\n`);
  code = 1;
}
process.exit(code);
