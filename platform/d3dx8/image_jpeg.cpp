/*
 * Decodes a JPEG held in memory by reading its parameters first and its pixels second, then packs
 * the BGR bytes into opaque 32-bit pixels.
 */
#include "platform/d3dx8/image_jpeg.h"

#include <climits>
#include <vector>

#include "platform/ijl/ijl.h"

namespace d3dximage {

bool IsJpegFile(const uint8_t* data, size_t size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

std::optional<ArgbImage> DecodeJpeg(const uint8_t* data, size_t size, const ImageLimits& limits) {
  // The JPEG layer takes the size as a DWORD, which would silently cut a larger one.
  if (size > UINT32_MAX) return std::nullopt;
  JPEG_CORE_PROPERTIES properties;
  ijlInit(&properties);
  properties.JPGBytes = data;
  properties.JPGSizeBytes = static_cast<DWORD>(size);
  std::optional<ArgbImage> image;
  // The header alone gives the size, so an oversized picture is refused before the pixel buffer is
  // allocated.
  if (ijlRead(&properties, IJL_JBUFF_READPARAMS) == IJL_OK &&
      limits.Allow(properties.JPGWidth, properties.JPGHeight)) {
    const int width = static_cast<int>(properties.JPGWidth);
    const int height = static_cast<int>(properties.JPGHeight);
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    properties.DIBBytes = bgr.data();
    properties.DIBWidth = properties.JPGWidth;
    properties.DIBHeight = height;
    properties.DIBChannels = 3;
    properties.DIBColor = IJL_BGR;
    properties.DIBPadBytes = 0;
    if (ijlRead(&properties, IJL_JBUFF_READWHOLEIMAGE) == IJL_OK) {
      image.emplace(width, height);
      for (size_t i = 0; i < image->pixels.size(); ++i) {
        const uint8_t* p = &bgr[i * 3];
        image->pixels[i] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      }
    }
  }
  // Failed reads and refused sizes fall through to here as well, with image still empty.
  ijlFree(&properties);
  return image;
}

}  // namespace d3dximage
