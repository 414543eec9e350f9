// Fuzzes the JPEG path of the texture loading: DecodeJpegToBmp from a file
// into the in-memory bitmap, which the texture loader's own parser must then accept
// with the picture's size.
#include <cstddef>
#include <cstdint>

#include "core/jpeg_bitmap.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/ijl/ijl.h"
#include "tests/fuzz/fuzz_data_file.h"

namespace {

constexpr uint64_t kMaxPixels = 1u << 20;  // keeps each run small; the paths are the same

// The picture's size from its header alone; false when the header does not read.
bool PictureSize(const uint8_t* data, size_t size, uint64_t& width, uint64_t& height) {
  JPEG_CORE_PROPERTIES properties{};
  ijlInit(&properties);
  properties.JPGBytes = data;
  properties.JPGSizeBytes = static_cast<DWORD>(size);
  const bool read = ijlRead(&properties, IJL_JBUFF_READPARAMS) == IJL_OK;
  width = properties.JPGWidth;
  height = properties.JPGHeight;
  ijlFree(&properties);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint64_t width = 0, height = 0;
  if (PictureSize(data, size, width, height) && width * height > kMaxPixels) return 0;
  fuzzsupport::EnterScratchDirectory();
  fuzzsupport::WriteDataFile("picture.jpg", data, size);
  BmpBlock block;
  if (!DecodeJpegToBmp("picture.jpg", block)) {
    if (block.bytes != nullptr || block.length != 0) __builtin_trap();  // a failure leaves it empty
    return 0;
  }
  const d3dximage::ImageLimits limits{.maxSide = 1u << 16, .maxPixels = kMaxPixels};
  const auto decoded = d3dximage::DecodeImage(block.bytes.get(), block.length, limits);
  if (!decoded || static_cast<uint64_t>(decoded->image.width) != width ||
      static_cast<uint64_t>(decoded->image.height) != height) __builtin_trap();
  return 0;
}
