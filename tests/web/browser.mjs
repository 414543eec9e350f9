// Drives Debian's Chromium headless through puppeteer-core for the web build's tests: launch
// with WebGL 2 on SwiftShader, serve a folder on 127.0.0.1, open a page with its console
// forwarded, wait on window.scenotron, read the canvas back, click and press keys.
import puppeteer from 'puppeteer-core';
import { serveFolder } from '../../scripts/web/serve.mjs';
import { decodePng } from './png.mjs';

export { serveFolder };

export const chromiumPath = process.env.SCN_CHROMIUM ?? '/usr/bin/chromium';

export const chromiumFlags = [
  '--headless=new',
  '--use-gl=angle',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--no-sandbox',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
];

// One Chromium for a whole test file; close it with browser.close().
export function launchBrowser({ extraFlags = [] } = {}) {
  return puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args: [...chromiumFlags, ...extraFlags],
    // The tests' own flags only: puppeteer's defaults would turn off the GPU process.
    ignoreDefaultArgs: true,
    defaultViewport: null,
    // One call to the page lasts as long as a wait on it: the waits keep their own limits.
    protocolTimeout: 30 * 60_000,
  });
}

// Opens url in a new tab whose viewport is width x height CSS pixels. Every console line
// and uncaught error of the page goes to log (standard error by default) with a "page:"
// prefix; page.errors collects the uncaught errors so a test can require none.
export async function openPage(browser, url, { width = 800, height = 600, log = defaultLog, timeout = 60_000 } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (message) => log(`page: ${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => {
    page.errors.push(error);
    log(`page: uncaught: ${error.message}`);
  });
  page.on('requestfailed', (request) => log(`page: request failed: ${request.url()} ${request.failure()?.errorText ?? ''}`));
  page.on('response', (response) => {
    if (response.status() >= 400) log(`page: ${response.status()} for ${response.url()}`);
  });
  await page.setViewport({ width, height });
  await page.goto(url, { waitUntil: 'load', timeout });
  return page;
}

function defaultLog(line) {
  process.stderr.write(line + '\n');
}

// Waits until predicate(window.scenotron) holds in the page. The predicate runs in the
// page, so it may use only its argument. Returns window.scenotron's plain fields then;
// on timeout the error shows what they were.
export async function waitForScenotron(page, predicate, { timeout = 60_000, what = predicate.toString() } = {}) {
  const expression = `(() => { const s = window.scenotron; return s !== undefined && Boolean((${predicate})(s)); })()`;
  try {
    await page.waitForFunction(expression, { timeout, polling: 50 });
  } catch (error) {
    const seen = await scenotronFields(page).catch(() => 'unreadable');
    const why = error.cause ? `${error.message}: ${error.cause.message}` : error.message;
    throw new Error(`waiting up to ${timeout} ms for ${what}: ${why}; window.scenotron was ${JSON.stringify(seen)}`);
  }
  return scenotronFields(page);
}

export function scenotronFields(page) {
  return page.evaluate(() => {
    const s = window.scenotron;
    if (s === undefined) return undefined;
    return Object.fromEntries(Object.entries(s).filter(([, value]) => typeof value !== 'function'));
  });
}

// Bytes from the page: expression must give an ArrayBuffer or typed array. They travel as
// base64, in slices so that no single string gets large.
async function pageBytes(page, expression) {
  const base64 = await page.evaluate(async (source) => {
    const value = await (0, eval)(source);
    const bytes = value instanceof ArrayBuffer
      ? new Uint8Array(value)
      : new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }, expression);
  return new Uint8Array(Buffer.from(base64, 'base64'));
}

// The canvas's back buffer as RGBA bytes, top row first, through a 2D copy of it (a WebGL
// canvas must keep its drawing buffer, or be read in the frame it was drawn).
export async function readCanvas(page, selector = '#screen') {
  const { width, height } = await page.$eval(selector, (canvas) => ({ width: canvas.width, height: canvas.height }));
  const data = await pageBytes(page, `(() => {
    const source = document.querySelector(${JSON.stringify(selector)});
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    return context.getImageData(0, 0, copy.width, copy.height).data;
  })()`);
  return { width, height, data };
}

// What the page shows of the canvas, as a person sees it (whatever the drawing buffer
// keeps), scaled to the back buffer's size: RGBA, top row first.
export async function screenshotCanvas(page, selector = '#screen') {
  const box = await page.$eval(selector, (canvas) => {
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height, backWidth: canvas.width };
  });
  const png = await page.screenshot({
    type: 'png',
    clip: { x: box.x, y: box.y, width: box.width, height: box.height, scale: box.backWidth / box.width },
  });
  return decodePng(new Uint8Array(png));
}

// The captured frame from window.scenotron.pixels() (RGBA, top row first), sized as the canvas.
export async function capturedPixels(page, selector = '#screen') {
  const { width, height } = await page.$eval(selector, (canvas) => ({ width: canvas.width, height: canvas.height }));
  const data = await pageBytes(page, 'window.scenotron.pixels()');
  if (data.length !== width * height * 4) {
    throw new Error(`scenotron.pixels() gave ${data.length} bytes for a ${width} x ${height} canvas`);
  }
  return { width, height, data };
}

// What window.scenotron.audio() recorded: interleaved stereo samples.
export async function recordedAudio(page) {
  const bytes = await pageBytes(page, 'window.scenotron.audio()');
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
}

// The page point (CSS pixels) of back-buffer pixel (x, y) of the canvas: its centre.
export function canvasPoint(page, x, y, selector = '#screen') {
  return page.$eval(selector, (canvas, px, py) => {
    const box = canvas.getBoundingClientRect();
    return {
      x: box.left + ((px + 0.5) * box.width) / canvas.width,
      y: box.top + ((py + 0.5) * box.height) / canvas.height,
    };
  }, x, y);
}

export async function moveTo(page, x, y, selector = '#screen') {
  const point = await canvasPoint(page, x, y, selector);
  await page.mouse.move(point.x, point.y);
}

// A left click at back-buffer pixel (x, y), with the pointer moved there first as a hand would.
export async function clickAt(page, x, y, selector = '#screen') {
  await moveTo(page, x, y, selector);
  const point = await canvasPoint(page, x, y, selector);
  await page.mouse.click(point.x, point.y);
}

// Key names as puppeteer's: 'Escape', 'Enter', 'ArrowDown', 'a', ...
export function pressKey(page, key) {
  return page.keyboard.press(key);
}
