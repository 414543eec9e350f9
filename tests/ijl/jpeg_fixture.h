// Small JPEG files made in the test with libjpeg-turbo: quality 100 without chroma
// subsampling, so that flat areas decode to within a few levels of their colour.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ijltest {

// One pixel's components, in the order of the file's colour space
// (grey; R, G, B; or C, M, Y, K).
using PixelFn = std::function<std::vector<uint8_t>(int x, int y)>;

enum class JpegKind { Grey, YCbCr, Rgb, Cmyk, ProgressiveYCbCr };

std::string EncodeJpeg(JpegKind kind, int width, int height, const PixelFn& pixel);

// A colour picture made of two flat bands: rows above height / 2 are `top`, the rest
// `bottom` (R, G, B each).
std::string TwoBandJpeg(int width, int height, std::vector<uint8_t> top, std::vector<uint8_t> bottom);

}  // namespace ijltest
