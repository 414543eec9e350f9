// DecodeJpegToBmp: one JPEG file into the in-memory bitmap block; PrepareJpegTexture:
// the block into a texture's mip chain.
#include "core/jpeg_bitmap.h"

#include <cstring>
#include <limits>
#include <new>

#include "platform/d3dx8/d3dx8_tex.h"
#include "platform/ijl/ijl.h"

namespace {

void PutU16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The bitmap information header of a 24-bit picture; every field not written is 0.
void WriteBmpHeader(uint8_t* block, uint32_t width, uint32_t height) {
  std::memset(block, 0, kBmpHeaderBytes);
  PutU32(block + 0, kBmpHeaderBytes);
  PutU32(block + 4, width);
  PutU32(block + 8, height);
  PutU16(block + 12, 1);   // planes
  PutU16(block + 14, 24);  // bits per pixel
}

// The file's colour space and the output's, from the file's channel count: grey is
// expanded to three equal channels, YCbCr converted to blue-green-red, anything else
// passed through without conversion.
void DeclareColourSpaces(JPEG_CORE_PROPERTIES& properties) {
  switch (properties.JPGChannels) {
    case 1:
      properties.JPGColor = IJL_G;
      properties.DIBColor = IJL_BGR;
      break;
    case 3:
      properties.JPGColor = IJL_YCBCR;
      properties.DIBColor = IJL_BGR;
      break;
    default:
      properties.JPGColor = IJL_OTHER;
      properties.DIBColor = IJL_OTHER;
      break;
  }
}

// Reads the picture into a freshly allocated block; false on any failure.
bool ReadIntoBlock(JPEG_CORE_PROPERTIES& properties, const char* fileName, BmpBlock& block) {
  properties.JPGFile = fileName;
  if (ijlRead(&properties, IJL_JFILE_READPARAMS) != IJL_OK) return false;

  const uint64_t width = properties.JPGWidth;
  const uint64_t height = properties.JPGHeight;
  const uint64_t rowBytes = width * 3;
  const uint64_t pad = ((rowBytes + 3) & ~uint64_t{3}) - rowBytes;
  const uint64_t pixelBytes = (rowBytes + pad) * height;
  // The loader takes the block's length as 32 bits; a longer block cannot be handed on.
  if (pixelBytes > std::numeric_limits<uint32_t>::max() - kBmpHeaderBytes) return false;
  const auto length = static_cast<uint32_t>(pixelBytes + kBmpHeaderBytes);

  // Not value-initialised: the decoder writes every byte of the rows.
  block.bytes.reset(new (std::nothrow) uint8_t[length]);
  if (block.bytes == nullptr) return false;
  block.length = length;
  WriteBmpHeader(block.bytes.get(), properties.JPGWidth, properties.JPGHeight);

  properties.DIBBytes = block.bytes.get() + kBmpHeaderBytes;
  properties.DIBWidth = properties.JPGWidth;
  properties.DIBHeight = static_cast<int>(properties.JPGHeight);  // decoding order: top row first
  properties.DIBChannels = 3;
  properties.DIBPadBytes = static_cast<DWORD>(pad);
  DeclareColourSpaces(properties);
  return ijlRead(&properties, IJL_JFILE_READWHOLEIMAGE) == IJL_OK;
}

}  // namespace

bool DecodeJpegToBmp(const char* fileName, BmpBlock& block) {
  block = BmpBlock{};
  JPEG_CORE_PROPERTIES properties{};
  const bool decoded = ijlInit(&properties) == IJL_OK && ReadIntoBlock(properties, fileName, block);
  if (!decoded) block = BmpBlock{};
  ijlFree(&properties);
  return decoded;
}

d3dximage::PreparedTexture PrepareJpegTexture(const char* fileName) {
  BmpBlock block;
  if (!DecodeJpegToBmp(fileName, block)) return {};
  return d3dximage::PrepareTextureFromFileInMemory(block.bytes.get(), block.length, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                   D3DFMT_X8R8G8B8, D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0);
}
