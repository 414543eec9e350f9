// The web disk in headless Chromium, used as a person uses it, against the desktop's capture
// tool run on a fresh copy of the same data: the setup form confirmed, a click on row 4 of
// the track menu, Escape to the end cover; the frames at ticks 200, 700 and 1400 (the info
// window open after the resting mouse) and the first 20 s of the music.
//   SCN_WEB_DISK     the web disk's folder (index.html, scenotron.js, .wasm, .data)
//   SCN_CAPTURE      the desktop build's scenotron-capture
//   SCN_NATIVE_DATA  the data folder the web disk was made from
//   SCN_WEB_FRAMES   where the pictures go: web, native and difference, to look at
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import {
  capturedPixels, clickAt, launchBrowser, openPage, pressKey, recordedAudio, scenotronFields,
  screenshotCanvas, serveFolder, waitForScenotron,
} from './browser.mjs';
import { differencePicture, formatChannels, meanBrightness, meanDifference } from './frames.mjs';
import { readPng, writePng } from './png.mjs';
import { pcm16FromFloats, readWav } from './wav.mjs';

const disk = process.env.SCN_WEB_DISK ?? '';
const captureTool = process.env.SCN_CAPTURE ?? '';
const nativeData = process.env.SCN_NATIVE_DATA ?? '';
const framesDir = process.env.SCN_WEB_FRAMES ?? path.join(os.tmpdir(), 'scenotron-web-frames');

const missing = [
  [path.join(disk, 'index.html'), 'the web disk (SCN_WEB_DISK)'],
  [captureTool, 'the desktop build\'s capture tool (SCN_CAPTURE)'],
  [path.join(nativeData, 'Engine.cfg'), 'the demo data (SCN_NATIVE_DATA)'],
].filter(([file]) => !existsSync(file)).map(([file, what]) => `${what}: no ${file}`);
const skip = missing.length > 0 ? `missing ${missing.join('; ')}` : false;

const width = 800;
const height = 600;
// Back-buffer geometry at 800 x 600 (design units of a 1024 x 768 screen times 0.78125):
// row i of the track menu spans x 40..392, y 32 + 36 i .. 61 + 36 i units.
const scale = width / 1024;
const menuRow = (i) => ({ x: Math.ceil(40 * scale), y: Math.ceil((32 + 36 * i) * scale), w: Math.floor(352 * scale), h: Math.floor(29 * scale) });
const ticks = [200, 700, 1400];
const escapeTick = 1450;       // the capture tool's Escape, after the last compared frame
const endCoverTick = 1550;     // 100 ticks into the fade-out: the end cover at full brightness
const musicSeconds = 20;
const sampleRate = 44100;

// Upper bounds of the mean difference per channel between the page's frame and the capture
// tool's (0 to 255). SwiftShader and llvmpipe rasterise edges and filter a little
// differently: measured 0.11 at tick 200 and 0.08 on the end cover (the covers, off by 4 at
// most), 0.30 at tick 700 and 0.28 at 1400 (edges of the scene and of the info window's
// object); frames drawn without the scene were off by 20 to 35.
const frameBound = { 200: 0.5, 700: 1, 1400: 1, end: 0.5 };

const execFileAsync = promisify(execFile);

// The capture tool on its own fresh copy of the data: the frames at the ticks, the end
// cover after its Escape, and the sound.
async function nativeCapture(work) {
  const data = path.join(work, 'data');
  cpSync(nativeData, data, { recursive: true });
  const script = path.join(work, 'script.txt');
  writeFileSync(script, `${escapeTick} keydown escape\n`);
  const out = path.join(work, 'out');
  await execFileAsync(captureTool, [
    '--data', data, '--size', `${width}x${height}`, '--ticks', [...ticks, endCoverTick].join(','),
    '--script', script, '--out', out, '--wav', path.join(work, 'show.wav'),
  ], { maxBuffer: 1 << 20 });
  return {
    frame: (tick) => readPng(path.join(out, `tick-${tick}.png`)),
    wav: () => readWav(path.join(work, 'show.wav')),
  };
}

// Saves the two pictures and their difference; gives the mean difference per channel and
// what is wrong with it (empty when within the bound).
function compareFrames(name, web, native, bound) {
  mkdirSync(framesDir, { recursive: true });
  writePng(path.join(framesDir, `${name}-web.png`), web);
  writePng(path.join(framesDir, `${name}-native.png`), native);
  writePng(path.join(framesDir, `${name}-difference.png`), differencePicture(web, native));
  const difference = meanDifference(web, native);
  console.log(`${name}: mean difference per channel (R / G / B) ${formatChannels(difference)}, bound ${bound}`);
  return difference.some((value) => value > bound)
    ? `${name}: mean difference ${formatChannels(difference)} over ${bound} (see ${framesDir})` : '';
}

describe('the web disk in headless Chromium', { skip }, () => {
  let server;
  let browser;
  let work;
  let native;
  // The page's own count from its load to the show's first frame, in runs without the form.
  const firstFrameTimes = [];
  // WebGL's complaints and the device's: each is a fault, whatever the frames look like.
  const glErrors = new Set();
  const logFor = (query) => (line) => {
    process.stderr.write(line + '\n');
    if (/INVALID_|framebuffer incomplete/.test(line)) glErrors.add(line.replace(/0x[0-9a-f]{8,}/g, '*'));
    const loaded = /first frame of the show (\d+) ms after the page began to load/.exec(line);
    if (loaded && query.includes('auto')) firstFrameTimes.push(Number(loaded[1]));
  };

  before(async () => {
    work = mkdtempSync(path.join(os.tmpdir(), 'scenotron-web-disk-'));
    native = nativeCapture(work);
    native.catch(() => {});  // awaited by the tests that need it
    server = await serveFolder(disk);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    await native?.catch(() => {});
    if (work) rmSync(work, { recursive: true, force: true });
    if (firstFrameTimes.length > 0) console.log(`first frame of the show after the page's load (?auto): ${firstFrameTimes.join(', ')} ms`);
  });

  // Each run in a fresh profile: nothing kept from another run (the start cover's counter).
  async function freshPage(query) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, `${server.url}${query}`, { width, height, log: logFor(query) });
    return { context, page };
  }

  describe('a person\'s run', () => {
    let context;
    let page;
    after(async () => context?.close());

    test('the setup form is shown at the chosen size, and OK starts the show after the loading', async () => {
      ({ context, page } = await freshPage(`?size=${width}x${height}`));
      await waitForScenotron(page, (s) => s.state === 'form', { timeout: 60_000 });
      assert.equal(await page.$eval('#setup', (form) => !form.hidden && form.getBoundingClientRect().height > 0), true);
      const mode = await page.$eval('#setup select', (select) => select.options[select.selectedIndex]?.text ?? '');
      assert.match(mode, new RegExp(`${width}\\D+${height}`));
      await page.click('#setup-ok');
      const shown = await waitForScenotron(page, (s) => s.state === 'show' && s.frame > 0, { timeout: 120_000 });
      assert.equal(await page.$eval('#setup', (form) => form.hidden || form.getBoundingClientRect().height === 0), true);
      assert.ok(shown.tick >= 0);
      assert.deepEqual(page.errors, []);
    });

    test('a click on row 4 moves the highlight from row 1 to row 4', async () => {
      // The menu takes clicks from tick 600; the cursor is drawn from 700.
      await waitForScenotron(page, (s) => s.tick >= 760, { timeout: 120_000 });
      const before = await screenshotCanvas(page);
      const clicked = (await scenotronFields(page)).tick;
      const row4 = menuRow(3);
      await clickAt(page, row4.x + 120, row4.y + Math.floor(row4.h / 2));
      // The tonearm swings for 90 ticks, then the new track starts.
      await waitForScenotron(page, new Function('s', `return s.tick >= ${clicked + 150};`), { timeout: 60_000, what: 'the swing' });
      const after = await screenshotCanvas(page);
      mkdirSync(framesDir, { recursive: true });
      writePng(path.join(framesDir, 'click-before.png'), before);
      writePng(path.join(framesDir, 'click-after.png'), after);
      const rows = [menuRow(0), row4].map((row) => [meanBrightness(before, row), meanBrightness(after, row)]);
      console.log(`row 1 brightness ${rows[0].map((v) => v.toFixed(1)).join(' -> ')}, row 4 ${rows[1].map((v) => v.toFixed(1)).join(' -> ')}`);
      assert.ok(rows[1][1] > rows[1][0] + 10, `row 4 lit after the click: ${rows[1]}`);
      assert.ok(rows[0][1] < rows[0][0] - 10, `row 1 no longer lit: ${rows[0]}`);
    });

    test('Escape shows the end cover as the capture tool does, then the show ends', async () => {
      const escaped = await scenotronFields(page);
      await pressKey(page, 'Escape');
      // The end cover stands at full brightness for 150 ticks after Escape.
      await new Promise((resolve) => setTimeout(resolve, 1000));
      await waitForScenotron(page, new Function('s', `return s.frame >= ${escaped.frame + 3};`), { timeout: 30_000, what: 'frames after Escape' });
      const web = await screenshotCanvas(page);
      const reference = await native;
      assert.equal(compareFrames('end-cover', web, reference.frame(endCoverTick), frameBound.end), '');
      await waitForScenotron(page, (s) => s.state === 'ended', { timeout: 30_000 });
      assert.deepEqual(page.errors, []);
    });
  });

  describe('captured frames and the recorded music', () => {
    const webFrames = {};
    let music = null;

    test('the page\'s frames at ticks 200, 700 and 1400 are the capture tool\'s', async () => {
      for (const tick of ticks) {
        const record = tick === ticks.at(-1) ? '&record' : '';
        const { context, page } = await freshPage(`?auto&capture=${tick}&size=${width}x${height}${record}`);
        try {
          const captured = await waitForScenotron(page, (s) => s.state === 'captured', { timeout: 300_000 });
          assert.ok(captured.tick >= tick && captured.tick < tick + 1.01, `captured at tick ${captured.tick} for ${tick}`);
          webFrames[tick] = await capturedPixels(page);
          if (record) music = await recordedAudio(page);
          assert.deepEqual(page.errors, []);
        } finally {
          await context.close();
        }
      }
      const reference = await native;
      const wrong = ticks.map((tick) => compareFrames(`tick-${tick}`, webFrames[tick], reference.frame(tick), frameBound[tick]));
      assert.deepEqual(wrong.filter(Boolean), []);
    });

    test('the music\'s first 20 s from the page are the capture tool\'s, sample for sample', async () => {
      assert.ok(music !== null, 'no recording from the page');
      const wav = (await native).wav();
      assert.deepEqual([wav.rate, wav.channels], [sampleRate, 2]);
      const count = musicSeconds * sampleRate * 2;
      assert.ok(music.length >= count, `the page recorded ${music.length / 2 / sampleRate} s`);
      assert.ok(wav.samples.length >= count, `the capture tool wrote ${wav.samples.length / 2 / sampleRate} s`);
      const web = pcm16FromFloats(music.subarray(0, count));
      const first = web.findIndex((value, i) => value !== wav.samples[i]);
      const where = first < 0 ? '' : `first difference at sample frame ${first >> 1} (${((first >> 1) / sampleRate).toFixed(3)} s): ${web[first]} against ${wav.samples[first]}`;
      assert.equal(first, -1, where);
      assert.ok(web.some((value) => value !== 0), 'the music is silent');
    });

    test('the next run in the same browser shows the other start cover', async () => {
      assert.ok(webFrames[200] !== undefined, 'no first run\'s frame at tick 200');
      const context = await browser.createBrowserContext();
      try {
        // A first run that stops at its first frame, once the loading has counted it.
        for (const tick of [0, 200]) {
          const query = `?auto&capture=${tick}&size=${width}x${height}`;
          const page = await openPage(context, `${server.url}${query}`, { width, height, log: logFor(query) });
          await waitForScenotron(page, (s) => s.state === 'captured', { timeout: 120_000 });
          if (tick === 200) {
            const difference = meanDifference(await capturedPixels(page), webFrames[200]);
            console.log(`start covers of a first and a second run: mean difference ${formatChannels(difference)}`);
            assert.ok(Math.max(...difference) > 10, `the same start cover twice: ${formatChannels(difference)}`);
          }
          await page.close();
        }
      } finally {
        await context.close();
      }
    });
  });

  test('no run of the page reported a GL error', () => {
    assert.deepEqual([...glErrors], []);
  });
});
