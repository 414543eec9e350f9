// The browser tooling against a tiny page of its own (smoke/index.html): Chromium starts
// with WebGL 2, the console reaches the log, the canvas reads back top row first (from its
// drawing buffer and in a screenshot), clicks
// land on the back-buffer pixel asked for through a scaled canvas, keys arrive, and bytes
// from the page come back whole.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  capturedPixels, clickAt, launchBrowser, openPage, pressKey, readCanvas, recordedAudio,
  screenshotCanvas, serveFolder, waitForScenotron,
} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

describe('browser tooling on a WebGL 2 page', () => {
  let browser;
  let server;
  let page;
  const lines = [];

  before(async () => {
    server = await serveFolder(path.join(here, 'smoke'));
    browser = await launchBrowser();
    page = await openPage(browser, server.url, { log: (line) => lines.push(line) });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test('the page gets a WebGL 2 context and its console line is forwarded', async () => {
    const fields = await waitForScenotron(page, (s) => s.state === 'show', { timeout: 20_000 });
    assert.equal(fields.webgl2, true);
    assert.ok(lines.includes('page: log: smoke: cleared 300x200'), lines.join('\n'));
    assert.deepEqual(page.errors, []);
  });

  test('the canvas reads back at its back-buffer size, top row first', async () => {
    const { width, height, data } = await readCanvas(page);
    assert.deepEqual([width, height], [300, 200]);
    const at = (x, y) => Array.from(data.subarray((y * width + x) * 4, (y * width + x) * 4 + 4));
    const red = [255, 0, 0, 255];
    const blue = [51, 102, 204, 255];
    const cases = [
      [0, 0, red], [39, 29, red], [40, 0, blue], [0, 30, blue], [299, 199, blue], [0, 199, blue],
    ];
    for (const [x, y, colour] of cases) assert.deepEqual(at(x, y), colour, `pixel ${x},${y}`);
  });

  test('a screenshot of the canvas shows its back buffer at the back buffer\'s size', async () => {
    const shot = await screenshotCanvas(page);
    assert.deepEqual([shot.width, shot.height], [300, 200]);
    const at = (x, y) => Array.from(shot.data.subarray((y * 300 + x) * 4, (y * 300 + x) * 4 + 4));
    // Away from the corner's edge, which scaling may blend.
    for (const [x, y, colour] of [[5, 5, [255, 0, 0, 255]], [35, 25, [255, 0, 0, 255]], [45, 5, [51, 102, 204, 255]],
      [5, 35, [51, 102, 204, 255]], [295, 195, [51, 102, 204, 255]]]) {
      assert.deepEqual(at(x, y), colour, `pixel ${x},${y}`);
    }
  });

  test('a click lands on the back-buffer pixel asked for on a canvas shown at twice its size', async () => {
    const points = [[0, 0], [37, 151], [299, 199]];
    for (const [x, y] of points) await clickAt(page, x, y);
    const { clicks } = await waitForScenotron(page, (s) => s.clicks.length >= 3, { timeout: 5_000 });
    assert.deepEqual(clicks, points.map(([x, y]) => [x, y, 0]));
  });

  test('keys arrive as the page sees them', async () => {
    for (const key of ['Escape', 'Enter', 'ArrowDown']) await pressKey(page, key);
    const { keys } = await waitForScenotron(page, (s) => s.keys.length >= 3, { timeout: 5_000 });
    assert.deepEqual(keys, ['Escape', 'Enter', 'ArrowDown']);
  });

  test('bytes from the page come back whole, past one transfer slice, and a view keeps its offset', async () => {
    const { data } = await capturedPixels(page);
    assert.equal(data.length, 300 * 200 * 4);
    const wrong = data.findIndex((byte, i) => byte !== ((i * 7 + 3) & 255));
    assert.equal(wrong, -1, `first wrong byte at ${wrong}`);
    assert.deepEqual(Array.from(await recordedAudio(page)), [0.5, -0.25, 1, -1]);
  });

  test('a wait that does not come true says what the page held', async () => {
    await assert.rejects(
      waitForScenotron(page, (s) => s.state === 'ended', { timeout: 300, what: 'the end' }),
      /waiting up to 300 ms for the end: .*exceeded; window.scenotron was .*"state":"show"/);
  });
});
