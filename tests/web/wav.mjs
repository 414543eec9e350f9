// The capture tool's sound files (16-bit PCM WAV) and the same conversion of the page's
// float samples, so that the two compare sample for sample.
import { readFileSync } from 'node:fs';

// { rate, channels, samples: Int16Array (interleaved) } of a 16-bit PCM WAV file.
export function readWav(file) {
  const bytes = readFileSync(file);
  if (bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE') {
    throw new Error(`${file}: not a WAV file`);
  }
  let format = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    const body = at + 8;
    if (id === 'fmt ') {
      format = { code: bytes.readUInt16LE(body), channels: bytes.readUInt16LE(body + 2),
                 rate: bytes.readUInt32LE(body + 4), bits: bytes.readUInt16LE(body + 14) };
    } else if (id === 'data') {
      if (format === null || format.code !== 1 || format.bits !== 16) {
        throw new Error(`${file}: not 16-bit PCM (${JSON.stringify(format)})`);
      }
      const length = Math.min(size, bytes.length - body) >> 1;
      const samples = new Int16Array(length);
      for (let i = 0; i < length; ++i) samples[i] = bytes.readInt16LE(body + 2 * i);
      return { rate: format.rate, channels: format.channels, samples };
    }
    at = body + size + (size & 1);
  }
  throw new Error(`${file}: no data chunk`);
}

// A float sample as the capture tool writes it: clamped to [-1, 1], times 32767 in single
// precision, rounded half away from zero.
export function pcm16FromFloat(sample) {
  const scaled = Math.fround(Math.min(1, Math.max(-1, sample)) * 32767);
  return Math.sign(scaled) * Math.round(Math.abs(scaled)) | 0;
}

export function pcm16FromFloats(samples) {
  return Int16Array.from(samples, pcm16FromFloat);
}
