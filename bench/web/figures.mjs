// The web disk's figures, measured in headless Chromium on a local server (run by hand):
//   node bench/web/figures.mjs [WEB_DIR] [--runs N] [--seconds S]
// WEB_DIR (default build-web/web) is the web disk's folder. Prints the files' sizes raw and
// gzipped, the time from the start of the page's load to the show's first frame (runs with
// ?auto), and the frames per second of the show at 800 x 600 with the scene, the menu and
// the cursor on (from tick 760), then with the info window open too (from tick 1100);
// medians of N runs.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openPage, serveFolder, waitForScenotron } from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args.splice(at, 2)[1]);
};
const runs = option('--runs', 3);
const seconds = option('--seconds', 8);
const dir = args[0] ?? 'build-web/web';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

function sizes() {
  let total = 0;
  let totalGzipped = 0;
  for (const name of readdirSync(dir).sort()) {
    const file = path.join(dir, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    totalGzipped += gzipped;
    console.log(`size ${name}: ${kb(bytes.length)}, gzipped ${kb(gzipped)}`);
  }
  console.log(`size in all: ${kb(total)}, gzipped ${kb(totalGzipped)}`);
}

// Milliseconds from the navigation's start to the first presented frame, read in the page
// at the animation frame where window.scenotron.frame first is 1 or more.
async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, { log: () => {} });
    const handle = await page.waitForFunction(
      () => (window.scenotron?.frame ?? 0) > 0 && performance.now(), { polling: 'raf', timeout: 120_000 });
    return handle.jsonValue();
  } finally {
    await context.close();
  }
}

// Frames per second over `seconds` of wall time, from the first frame at or after `fromTick`.
async function framesPerSecond(page, fromTick) {
  await waitForScenotron(page, new Function('s', `return s.tick >= ${fromTick};`), { timeout: 300_000 });
  const sample = () => page.evaluate(() => [window.scenotron.frame, performance.now()]);
  const [frame0, time0] = await sample();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const [frame1, time1] = await sample();
  return ((frame1 - frame0) * 1000) / (time1 - time0);
}

async function main() {
  sizes();
  const server = await serveFolder(dir);
  const browser = await launchBrowser();
  try {
    const url = `${server.url}?auto&size=800x600`;
    const loads = [];
    for (let i = 0; i < runs; ++i) loads.push(await firstFrame(browser, url));
    console.log(`page load to first frame: median ${median(loads).toFixed(0)} ms (${loads.map((v) => v.toFixed(0)).join(', ')})`);
    const scene = [];
    const window = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, url, { log: () => {} });
      scene.push(await framesPerSecond(page, 760));
      window.push(await framesPerSecond(page, 1100));
      await context.close();
    }
    const show = (values) => `median ${median(values).toFixed(1)} (${values.map((v) => v.toFixed(1)).join(', ')})`;
    console.log(`frames per second at 800 x 600, scene, menu and cursor: ${show(scene)}`);
    console.log(`frames per second at 800 x 600, with the info window open: ${show(window)}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(`figures: ${error.message}`);
  process.exit(1);
});
