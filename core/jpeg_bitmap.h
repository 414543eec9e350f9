// JPEG pictures decoded into an in-memory bitmap (a bitmap information header directly
// followed by the pixel rows, no file header) that the D3DX loader reads like a bitmap
// file. Nothing here reports a failure other than by its result.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/d3dx8/prepared_texture.h"

// The decoded picture: a 40-byte bitmap information header (width, positive height,
// 1 plane, 24 bits, uncompressed, every other field 0) followed by `height` rows of
// width × 3 bytes (blue, green, red) and 0 to 3 pad bytes making each row a multiple
// of 4 bytes long. The rows are stored top row first although the positive height
// declares them bottom first, so a texture made from the block holds the picture
// upside down: its top row is the picture's bottom row.
struct BmpBlock {
  std::unique_ptr<uint8_t[]> bytes;
  uint32_t length = 0;  // 40 + (width × 3 + pad) × height
};

inline constexpr uint32_t kBmpHeaderBytes = 40;

// Decodes the JPEG file `fileName` (a data-file name as the program writes it) into
// `block`. Returns false, leaving `block` empty, when the file is missing or not a
// JPEG, the decode fails or the block cannot be allocated. Grey pictures give three
// equal channels.
bool DecodeJpegToBmp(const char* fileName, BmpBlock& block);

// The picture half of LoadJpegTexture, on any thread (see core/picture_prefetch.h);
// a failed result when the file cannot be decoded.
d3dximage::PreparedTexture PrepareJpegTexture(const char* fileName);
