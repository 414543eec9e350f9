// Comparing the page's frames with the capture tool's: the mean difference per channel,
// the mean brightness of a part, and a picture of the differences to look at. Pictures
// are { width, height, data: RGBA bytes, top row first }.

function sameSize(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures of ${a.width} x ${a.height} and ${b.width} x ${b.height} do not compare`);
  }
}

// The mean absolute difference of red, green and blue (0 to 255 each), alpha left out.
export function meanDifference(a, b) {
  sameSize(a, b);
  const sums = [0, 0, 0];
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) sums[c] += Math.abs(a.data[i + c] - b.data[i + c]);
  }
  const pixels = a.width * a.height;
  return sums.map((sum) => sum / pixels);
}

// The mean of red, green and blue (0 to 255) over the rectangle [x, x + w) x [y, y + h).
export function meanBrightness(picture, { x, y, w, h }) {
  let sum = 0;
  for (let row = y; row < y + h; ++row) {
    for (let column = x; column < x + w; ++column) {
      const at = (row * picture.width + column) * 4;
      sum += picture.data[at] + picture.data[at + 1] + picture.data[at + 2];
    }
  }
  return sum / (3 * w * h);
}

// The differences, `gain` times larger, on black: where the two pictures differ shows bright.
export function differencePicture(a, b, gain = 4) {
  sameSize(a, b);
  const data = new Uint8Array(a.data.length);
  for (let i = 0; i < data.length; i += 4) {
    for (let c = 0; c < 3; ++c) data[i + c] = Math.min(255, gain * Math.abs(a.data[i + c] - b.data[i + c]));
    data[i + 3] = 255;
  }
  return { width: a.width, height: a.height, data };
}

export function formatChannels(values) {
  return values.map((value) => value.toFixed(2)).join(' / ');
}
