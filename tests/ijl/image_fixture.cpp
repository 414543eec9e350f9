/*
 * Numbers the pixels of a test picture and serialises it byte by byte into BMP or TGA strings.
 * Small writers append little-endian integers and pixels to a growing string, and both builders
 * put their headers and rows together through them. A picture keeps its top row first in memory,
 * so each builder reverses the row index when the chosen layout stores the bottom row first.
 */
#include "tests/ijl/image_fixture.h"

namespace ijltest {
namespace {

void PutU16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// The low byte of 0xAARRGGBB is blue, so shifting upwards gives the file order. Three bytes drop
// the alpha; one byte keeps just the blue, which then serves as the palette index.
void PutPixel(std::string& out, uint32_t argb, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((argb >> (8 * i)) & 0xFF));  // B, G, R, A
}

}  // namespace

Picture NumberedPicture(int width, int height, bool withAlpha) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are numbered 16 apart, so pixel (2, 1) is 18 and gets colour 0x122436. Past 16
      // columns numbers repeat: (16, 0) equals (0, 1).
      const uint32_t n = static_cast<uint32_t>(y * 16 + x);
      const uint32_t alpha = withAlpha ? static_cast<uint32_t>(x * 40 + y) & 0xFF : 0xFF;
      p.pixels.push_back(alpha << 24 | ((n * 0x010203u) & 0xFFFFFF));
    }
  }
  return p;
}

std::string BmpBytes(const Picture& picture, const BmpOptions& options) {
  const int bytesPerPixel = options.bitCount / 8;
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes and get a
  // stride of 12.
  const int stride = (picture.width * bytesPerPixel + 3) / 4 * 4;
  const uint32_t paletteEntries = options.bitCount == 8 ? (options.coloursUsed != 0 ? options.coloursUsed : 256) : 0;
  std::string info;
  PutU32(info, 40);
  PutU32(info, static_cast<uint32_t>(picture.width));
  PutU32(info, static_cast<uint32_t>(options.topDown ? -picture.height : picture.height));
  PutU16(info, 1);
  PutU16(info, static_cast<uint32_t>(options.bitCount));
  for (int i = 0; i < 3; ++i) PutU32(info, 0);  // compression, image size, x resolution
  PutU32(info, 0);                              // y resolution
  PutU32(info, options.coloursUsed);
  PutU32(info, 0);
  for (uint32_t i = 0; i < paletteEntries; ++i) PutU32(info, i * 0x010101u);
  std::string rows;
  for (int r = 0; r < picture.height; ++r) {
    const int y = options.topDown ? r : picture.height - 1 - r;
    std::string row;
    for (int x = 0; x < picture.width; ++x) PutPixel(row, picture.pixels[static_cast<size_t>(y * picture.width + x)], bytesPerPixel);
    row.resize(static_cast<size_t>(stride), '\0');
    rows += row;
  }
  if (!options.fileHeader) return info + rows;
  std::string file = "BM";
  PutU32(file, static_cast<uint32_t>(14 + info.size() + rows.size()));
  PutU32(file, 0);
  // Offset of the first row, which must count the palette too: 14 + 40 + 1024 = 1078 with 256
  // entries.
  PutU32(file, static_cast<uint32_t>(14 + info.size()));
  return file + info + rows;
}

std::string TgaBytes(const Picture& picture, const TgaOptions& options) {
  const int bytesPerPixel = options.bitCount / 8;
  std::string out;
  out.push_back(0);                                   // no image id
  out.push_back(0);                                   // no colour map
  out.push_back(options.runLength ? 10 : 2);          // true colour
  for (int i = 0; i < 5; ++i) out.push_back(0);       // colour map fields
  PutU16(out, 0);                                     // x origin
  PutU16(out, 0);                                     // y origin
  PutU16(out, static_cast<uint32_t>(picture.width));
  PutU16(out, static_cast<uint32_t>(picture.height));
  out.push_back(static_cast<char>(options.bitCount));
  // The low bits give the number of alpha bits per pixel.
  out.push_back(static_cast<char>((options.bitCount == 32 ? 8 : 0) | (options.topLeftOrigin ? 0x20 : 0) |
                                  (options.rightToLeft ? 0x10 : 0)));
  for (int r = 0; r < picture.height; ++r) {
    const int y = options.topLeftOrigin ? r : picture.height - 1 - r;
    if (options.runLength) out.push_back(static_cast<char>(picture.width - 1));  // raw packet, width <= 128
    for (int c = 0; c < picture.width; ++c) {
      const int x = options.rightToLeft ? picture.width - 1 - c : c;
      PutPixel(out, picture.pixels[static_cast<size_t>(y * picture.width + x)], bytesPerPixel);
    }
  }
  return out;
}

}  // namespace ijltest
