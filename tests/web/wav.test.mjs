// The page's float samples become the capture tool's 16-bit values, and its WAV files read.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pcm16FromFloat, readWav } from './wav.mjs';

describe('16-bit samples as the capture tool writes them', () => {
  test('clamped, scaled in single precision and rounded half away from zero', () => {
    const cases = [
      [0, 0], [-0, 0], [1, 32767], [-1, -32767], [1.5, 32767], [-3, -32767],
      [0.5 / 32767, 1], [-0.5 / 32767, -1], [Math.fround(-2.5 / 32767), -3],
      // Just under a half in double precision, exactly a half once rounded to single.
      [Math.fround(1000.5 / 32767), 1001], [Math.fround(-1000.5 / 32767), -1001],
      [Math.fround(3.5 / 32767), 4], [Math.fround(12345.5 / 32767), 12346],
    ];
    for (const [sample, expected] of cases) assert.equal(pcm16FromFloat(sample), expected, `${sample}`);
  });
});

function wavBytes({ code = 1, bits = 16, extraChunk = false, samples }) {
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((value, i) => data.writeInt16LE(value, 2 * i));
  const format = Buffer.alloc(16);
  format.writeUInt16LE(code, 0);
  format.writeUInt16LE(2, 2);
  format.writeUInt32LE(44100, 4);
  format.writeUInt32LE(44100 * 4, 8);
  format.writeUInt16LE(4, 12);
  format.writeUInt16LE(bits, 14);
  const chunk = (id, body) => {
    const head = Buffer.alloc(8);
    head.write(id, 0, 'latin1');
    head.writeUInt32LE(body.length, 4);
    return Buffer.concat([head, body, Buffer.alloc(body.length & 1)]);
  };
  const body = Buffer.concat([Buffer.from('WAVE'), chunk('fmt ', format),
    ...(extraChunk ? [chunk('LIST', Buffer.from('odd'))] : []), chunk('data', data)]);
  const head = Buffer.alloc(8);
  head.write('RIFF', 0, 'latin1');
  head.writeUInt32LE(body.length, 4);
  return Buffer.concat([head, body]);
}

describe('WAV files', () => {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'wav-test-'));
  const write = (name, bytes) => {
    const file = path.join(folder, name);
    writeFileSync(file, bytes);
    return file;
  };

  test('the samples of a 16-bit stereo file, past a chunk of odd length', () => {
    const samples = [0, 1, -1, 32767, -32768, 1234];
    for (const extraChunk of [false, true]) {
      const wav = readWav(write(`ok-${extraChunk}.wav`, wavBytes({ samples, extraChunk })));
      assert.deepEqual([wav.rate, wav.channels, Array.from(wav.samples)], [44100, 2, samples]);
    }
  });

  test('what is not 16-bit PCM is refused', () => {
    const cases = [
      ['float.wav', wavBytes({ code: 3, bits: 32, samples: [0] }), /not 16-bit PCM/],
      ['text.wav', Buffer.from('hello, this is no sound at all'), /not a WAV file/],
    ];
    for (const [name, bytes, message] of cases) assert.throws(() => readWav(write(name, bytes)), message, name);
    rmSync(folder, { recursive: true, force: true });
  });
});
