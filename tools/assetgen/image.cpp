/*
 * Holds the pixel arithmetic for pictures and masks: compositing, sampling, resizing, flipping and
 * blurring. Colours are stored without being multiplied by alpha, so Blend divides by the combined
 * alpha after mixing. Resampled averages bilinear reads from Sample. Both blurs copy values into a
 * flat float plane, where BlurPlane repeats BoxPass along rows and columns, and copy the result
 * back. Blend and Add ignore coordinates outside the picture, while at() does no range check, so
 * direct loops must stay within the size.
 */
#include "tools/assetgen/image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// t is not clamped here; a value outside 0..1 extrapolates beyond the two colours, so callers
// limit it first.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Red is in bits 16 to 23, blue in the lowest byte: 0xFF7A18 gives about 1.0, 0.478, 0.094. Higher
// bits are ignored.
Color FromHex(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, const Color& c, float coverage) {
  if (!Contains(x, y) || coverage <= 0.0f) return;
  const float k = std::min(coverage, 1.0f) * c.a;
  Color& d = at(x, y);
  // Opaque white at half coverage over a fully transparent pixel gives k = 0.5, outA = 0.5 and
  // keep = 0, so the colour stays white with alpha 0.5 instead of turning grey.
  const float outA = k + d.a * (1.0f - k);
  // Both layers are fully transparent here; leaving early avoids dividing by zero below.
  if (outA <= 0.0f) {
    d = {0, 0, 0, 0};
    return;
  }
  const float keep = d.a * (1.0f - k);
  d.r = (c.r * k + d.r * keep) / outA;
  d.g = (c.g * k + d.g * keep) / outA;
  d.b = (c.b * k + d.b * keep) / outA;
  d.a = outA;
}

// Sums may pass 1 and are kept as they are, so overlapping glows hold their full total until the
// picture is encoded.
void Image::Add(int x, int y, const Color& c, float k) {
  if (!Contains(x, y)) return;
  Color& d = at(x, y);
  d.r += c.r * k;
  d.g += c.g * k;
  d.b += c.b * k;
}

Color Image::Sample(float x, float y) const {
  // Subtracting 0.5 turns centre-based coordinates into indices: x = 2.0 becomes 1.5, an even mix
  // of columns 1 and 2. The picture must have at least one pixel for the clamp range to be valid.
  const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
  const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, width_ - 1);
  const int y1 = std::min(y0 + 1, height_ - 1);
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  return Mix(Mix(at(x0, y0), at(x1, y0), tx), Mix(at(x0, y1), at(x1, y1), tx), ty);
}

Mask::Mask(int width, int height)
    : width_(width), height_(height), values_(static_cast<size_t>(width) * height, 0.0f) {}

float Mask::AtClamped(int x, int y) const {
  return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

Image Resampled(const Image& source, int width, int height) {
  Image out(width, height);
  const float sx = static_cast<float>(source.width()) / static_cast<float>(width);
  const float sy = static_cast<float>(source.height()) / static_cast<float>(height);
  // Supersample each target pixel with a grid matched to the reduction factor.
  const int nx = std::max(1, static_cast<int>(std::ceil(sx)));
  // Shrinking 1000 pixels to 256 gives a factor of 3.9 and four samples on that axis. When
  // enlarging, the factor is below 1 and one sample remains, which is plain bilinear scaling.
  const int ny = std::max(1, static_cast<int>(std::ceil(sy)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Color sum{0, 0, 0, 0};
      for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
          // Samples sit at the centres of equal sub-cells. Halving a picture gives sx = 2 and nx =
          // 2, so target column 0 reads x = 0.5 and 1.5, exactly the centres of source columns 0
          // and 1.
          const float px = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(nx)) * sx;
          const float py = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ny)) * sy;
          const Color c = source.Sample(px, py);
          sum.r += c.r;
          sum.g += c.g;
          sum.b += c.b;
          sum.a += c.a;
        }
      }
      const float k = 1.0f / static_cast<float>(nx * ny);
      out.at(x, y) = {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
    }
  }
  return out;
}

Image FlippedVertically(const Image& source) {
  Image out(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) out.at(x, y) = source.at(x, source.height() - 1 - y);
  }
  return out;
}

namespace {

// One horizontal or vertical box pass over `count` values spaced `stride` apart.
void BoxPass(std::vector<float>& v, size_t start, int count, size_t stride, int radius, std::vector<float>& tmp) {
  // Results collect in tmp because the sliding sum still needs the original values behind the
  // current position.
  tmp.resize(static_cast<size_t>(count));
  float sum = 0;
  // Positions past either end repeat the end value, so the blur does not darken the borders.
  const auto at = [&](int i) { return v[start + static_cast<size_t>(std::clamp(i, 0, count - 1)) * stride]; };
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  const float k = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < count; ++i) {
    tmp[static_cast<size_t>(i)] = sum * k;
    // Slides the window by one: with radius 1, going from i = 0 to 1 adds at(2) and drops at(-1).
    // The cost per value therefore does not grow with the radius.
    sum += at(i + radius + 1) - at(i - radius);
  }
  for (int i = 0; i < count; ++i) v[start + static_cast<size_t>(i) * stride] = tmp[static_cast<size_t>(i)];
}

void BlurPlane(std::vector<float>& v, int w, int h, int radius) {
  if (radius <= 0) return;
  std::vector<float> tmp;
  // Each pass spreads values by `radius`, so after three passes a pixel can reach 3 * radius away
  // on each axis.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxPass(v, static_cast<size_t>(y) * w, w, 1, radius, tmp);
    for (int x = 0; x < w; ++x) BoxPass(v, static_cast<size_t>(x), h, static_cast<size_t>(w), radius, tmp);
  }
}

}  // namespace

Mask Blurred(const Mask& source, int radius) {
  std::vector<float> plane(static_cast<size_t>(source.width()) * source.height());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) plane[static_cast<size_t>(y) * source.width() + x] = source.at(x, y);
  BlurPlane(plane, source.width(), source.height(), radius);
  Mask out(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) out.at(x, y) = plane[static_cast<size_t>(y) * source.width() + x];
  return out;
}

void BlurImage(Image& image, int radius) {
  const int w = image.width();
  const int h = image.height();
  std::vector<float> plane(static_cast<size_t>(w) * h);
  // One plane is reused for the channels in turn. Alpha is blurred as well, so the edges of a
  // transparent picture soften together with its colours.
  for (int channel = 0; channel < 4; ++channel) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color& c = image.at(x, y);
        plane[static_cast<size_t>(y) * w + x] = channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
      }
    BlurPlane(plane, w, h, radius);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Color& c = image.at(x, y);
        const float value = plane[static_cast<size_t>(y) * w + x];
        (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = value;
      }
  }
}

}  // namespace assetgen
