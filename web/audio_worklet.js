// Plays the sound the page hands over (interleaved stereo float chunks, in order) and
// tells the page how many frames it has taken so far; silence while none is waiting.
class ScenotronFeed extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // frames of chunks[0] already played
    this.played = 0;
    this.reported = 0;
    this.quanta = 0;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const output = outputs[0];
    const left = output[0];
    const right = output.length > 1 ? output[1] : output[0];
    let at = 0;
    while (at < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const frames = Math.min(left.length - at, chunk.length / 2 - this.offset);
      for (let f = 0; f < frames; ++f) {
        left[at + f] = chunk[2 * (this.offset + f)];
        right[at + f] = chunk[2 * (this.offset + f) + 1];
      }
      at += frames;
      this.offset += frames;
      this.played += frames;
      if (this.offset * 2 >= chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    left.fill(0, at);
    if (right !== left) right.fill(0, at);
    ++this.quanta;
    if (this.played !== this.reported && (this.quanta % 4 === 0 || this.chunks.length === 0)) {
      this.reported = this.played;
      this.port.postMessage(this.played);
    }
    return true;
  }
}

registerProcessor('scenotron-feed', ScenotronFeed);
