// Fuzzes the texture loaders' own parsing: format detection, the BMP (with and
// without file header), TGA and JPEG decoders, and the mip chain of what they return.
#include <cstddef>
#include <cstdint>

#include "platform/d3dx8/image_decode.h"
#include "platform/d3dx8/image_mips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small limits keep each run fast; the parsing paths are the same as at full size.
  const d3dximage::ImageLimits limits{.maxSide = 2048, .maxPixels = 1 << 18};
  auto decoded = d3dximage::DecodeImage(data, size, limits);
  if (decoded) {
    const auto chain = d3dximage::BuildMipChain(std::move(decoded->image), 0, d3dximage::ResampleFilter::Linear);
    if (chain.back().width != 1 && chain.back().height != 1) __builtin_trap();
  }
  return 0;
}
