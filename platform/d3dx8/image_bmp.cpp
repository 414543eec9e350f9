#include "platform/d3dx8/image_bmp.h"

#include <vector>

#include "platform/d3dx8/image_bytes.h"
#include "platform/d3dx8/image_stb.h"

namespace d3dximage {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kBitFields = 3;     // BI_BITFIELDS

struct InfoHeader {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;  // > 0: bottom row first
  uint32_t bitCount = 0;
  uint32_t compression = kUncompressed;
  uint32_t coloursUsed = 0;
};

bool IsKnownBitCount(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<InfoHeader> ReadInfoHeader(const uint8_t* p, size_t available) {
  if (available < 12) return std::nullopt;
  InfoHeader h;
  h.size = ReadU32(p, 0);
  uint16_t planes = 0;
  if (h.size == 12) {  // the OS/2 core header: 16-bit sizes
    h.width = ReadU16(p, 4);
    h.height = ReadU16(p, 6);
    planes = ReadU16(p, 8);
    h.bitCount = ReadU16(p, 10);
  } else if (h.size == 40 || h.size == 56 || h.size == 108 || h.size == 124) {
    if (available < h.size) return std::nullopt;
    h.width = static_cast<int32_t>(ReadU32(p, 4));
    h.height = static_cast<int32_t>(ReadU32(p, 8));
    planes = ReadU16(p, 12);
    h.bitCount = ReadU16(p, 14);
    h.compression = ReadU32(p, 16);
    h.coloursUsed = ReadU32(p, 32);
  } else {
    return std::nullopt;
  }
  if (planes != 1 || !IsKnownBitCount(h.bitCount)) return std::nullopt;
  return h;
}

// Where the rows of a header-only bitmap start, counted as if a file header stood in
// front: after the information header, the three masks of a 40-byte bit-field header
// and the palette.
uint64_t HeaderOnlyPixelOffset(const InfoHeader& h) {
  uint64_t offset = kFileHeaderSize + h.size;
  if (h.size == 40 && h.compression == kBitFields) offset += 12;
  if (h.bitCount <= 8) {
    const uint64_t entries = h.coloursUsed != 0 ? h.coloursUsed : uint64_t{1} << h.bitCount;
    offset += entries * (h.size == 12 ? 3 : 4);
  }
  return offset;
}

std::vector<uint8_t> WithFileHeader(const uint8_t* data, size_t size, uint32_t pixelOffset) {
  uint8_t header[kFileHeaderSize] = {'B', 'M'};
  WriteU32(header, 2, static_cast<uint32_t>(kFileHeaderSize + size));
  WriteU32(header, 10, pixelOffset);
  std::vector<uint8_t> file;
  file.reserve(kFileHeaderSize + size);
  file.insert(file.end(), header, header + kFileHeaderSize);
  file.insert(file.end(), data, data + size);
  return file;
}

// The file reaches at least to the last pixel of its last row.
bool HoldsAllRows(const InfoHeader& h, uint64_t pixelOffset, size_t fileSize) {
  const uint64_t rowBits = static_cast<uint64_t>(h.width) * h.bitCount;
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  const uint64_t rows = static_cast<uint64_t>(h.height < 0 ? -h.height : h.height);
  return pixelOffset + stride * (rows - 1) + (rowBits + 7) / 8 <= fileSize;
}

// 24-bit and uncompressed 32-bit rows, read directly: these are the bitmaps the
// program makes itself from every JPEG picture, so they skip the general decoder.
bool IsPlainTrueColour(const InfoHeader& h) {
  return h.compression == kUncompressed && (h.bitCount == 24 || h.bitCount == 32);
}

// The fourth byte of an uncompressed 32-bit pixel is reserved, not alpha: every
// pixel is opaque.
ArgbImage ReadTrueColourRows(const InfoHeader& h, const uint8_t* rows) {
  const int width = static_cast<int>(h.width);
  const int height = static_cast<int>(h.height < 0 ? -h.height : h.height);
  const size_t bytesPerPixel = h.bitCount / 8;
  const size_t stride = (static_cast<size_t>(width) * h.bitCount + 31) / 32 * 4;
  ArgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    const int stored = h.height < 0 ? y : height - 1 - y;
    const uint8_t* p = rows + static_cast<size_t>(stored) * stride;
    uint32_t* out = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
    for (int x = 0; x < width; ++x, p += bytesPerPixel) {
      out[x] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
  }
  return image;
}

}  // namespace

bool IsBmpFile(const uint8_t* data, size_t size) {
  return size >= kFileHeaderSize && data[0] == 'B' && data[1] == 'M';
}

bool IsHeaderOnlyBmp(const uint8_t* data, size_t size) { return ReadInfoHeader(data, size).has_value(); }

std::optional<ArgbImage> DecodeBmp(const uint8_t* data, size_t size, const ImageLimits& limits) {
  // Offsets count from the file header, which a header-only block lacks: `file` may
  // point 14 bytes before the data, and only `file + kFileHeaderSize` onwards is read.
  const bool hasFileHeader = IsBmpFile(data, size);
  const uint8_t* info = hasFileHeader ? data + kFileHeaderSize : data;
  const size_t fileSize = hasFileHeader ? size : kFileHeaderSize + size;
  const std::optional<InfoHeader> header = ReadInfoHeader(info, fileSize - kFileHeaderSize);
  if (!header || (header->compression != kUncompressed && header->compression != kBitFields)) return std::nullopt;
  if (!limits.Allow(header->width, header->height < 0 ? -header->height : header->height)) return std::nullopt;
  const uint64_t pixelOffset = hasFileHeader ? ReadU32(data, 10) : HeaderOnlyPixelOffset(*header);
  if (!HoldsAllRows(*header, pixelOffset, fileSize)) return std::nullopt;
  if (IsPlainTrueColour(*header) && pixelOffset >= kFileHeaderSize + header->size) {
    return ReadTrueColourRows(*header, info + (pixelOffset - kFileHeaderSize));
  }

  std::vector<uint8_t> synthesized;
  const uint8_t* file = data;
  if (!hasFileHeader) {
    synthesized = WithFileHeader(data, size, static_cast<uint32_t>(pixelOffset));
    file = synthesized.data();
  }
  std::optional<ArgbImage> image = DecodeWithStb(file, fileSize);
  if (image && header->compression == kUncompressed) {
    // The fourth byte of an uncompressed 32-bit pixel is reserved, not alpha.
    image->hasAlpha = false;
    for (uint32_t& pixel : image->pixels) pixel |= 0xFF000000u;
  }
  return image;
}

}  // namespace d3dximage
