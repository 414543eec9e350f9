// Floating-point RGBA pictures and single-channel masks: the canvas every generated
// picture is painted on before it is written as JPEG, TGA, BMP or PNG.
// Channels are 0..1 (values outside are clamped when written); row 0 is the top row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(const Color& a, const Color& b, float t);
Color Scaled(const Color& c, float k);  // r, g, b scaled, alpha kept
Color FromHex(uint32_t rgb, float alpha = 1.0f);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = {0, 0, 0, 1});

  int width() const { return width_; }
  int height() const { return height_; }
  Color& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Color& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Source-over blend of `c` with the given coverage (0..1); the picture's alpha
  // is combined the same way, so transparent pictures stay correct.
  void Blend(int x, int y, const Color& c, float coverage);
  // Adds c.rgb × k (alpha untouched): glows on black backgrounds.
  void Add(int x, int y, const Color& c, float k);
  // Bilinear sample at pixel coordinates (pixel centres at +0.5), clamped at the edges.
  Color Sample(float x, float y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

// One float per pixel, 0..1: coverage of text and shapes, or a grey level.
class Mask {
 public:
  Mask() = default;
  Mask(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  float& at(int x, int y) { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  float at(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  float AtClamped(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> values_;
};

Image Resampled(const Image& source, int width, int height);  // area-averaged / bilinear
Image FlippedVertically(const Image& source);
Mask Blurred(const Mask& source, int radius);  // three box passes, about a Gaussian
void BlurImage(Image& image, int radius);

}  // namespace assetgen
