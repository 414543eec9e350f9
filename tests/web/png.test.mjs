// PNG reading and writing for the frame comparisons. The fixtures (9 x 6 pixels, made by
// another encoder) filter their rows with each of the five filters in turn and split the
// pixel data over two chunks; each pixel's value follows the formula below.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { decodePng, encodePng, readPng } from './png.mjs';

const fixture = (name) => fileURLToPath(new URL(`fixtures/${name}`, import.meta.url));

function expectedPixel(x, y) {
  return [(x * 37 + y * 11) & 255, (x * 5 + y * 53 + 7) & 255, (x * x * 3 + y * 17) & 255, (x * 29 + y * 71 + 100) & 255];
}

describe('PNG files', () => {
  test('grey, RGB and RGBA pictures read as RGBA, every row filter undone', () => {
    const cases = [
      ['grey.png', ([r]) => [r, r, r, 255]],
      ['rgb.png', ([r, g, b]) => [r, g, b, 255]],
      ['rgba.png', (pixel) => pixel],
    ];
    for (const [name, asRgba] of cases) {
      const { width, height, data } = readPng(fixture(name));
      assert.deepEqual([width, height], [9, 6], name);
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const at = (y * width + x) * 4;
          assert.deepEqual(Array.from(data.subarray(at, at + 4)), asRgba(expectedPixel(x, y)), `${name} ${x},${y}`);
        }
      }
    }
  });

  test('a written picture reads back the same', () => {
    const width = 37;
    const height = 11;
    const data = new Uint8Array(width * height * 4).map((_, i) => (i * 131 + (i >> 7)) & 255);
    const back = decodePng(new Uint8Array(encodePng({ width, height, data })));
    assert.deepEqual([back.width, back.height], [width, height]);
    assert.deepEqual(back.data, data);
  });

  test('what is no 8-bit PNG is refused', () => {
    const rgba = new Uint8Array(encodePng({ width: 2, height: 2, data: new Uint8Array(16) }));
    const sixteenBit = rgba.slice();
    sixteenBit[24] = 16;  // the header's bit depth
    assert.throws(() => decodePng(sixteenBit), /unsupported PNG: depth 16/);
    assert.throws(() => decodePng(new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9])), /not a PNG file/);
  });
});
