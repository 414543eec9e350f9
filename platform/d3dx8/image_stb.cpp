/*
 * Compiles stb_image privately into this unit, limited to BMP and TGA from memory, and repacks its
 * RGBA bytes into ARGB words; a side above 16384 fails.
 */
#include "platform/d3dx8/image_stb.h"

#include <climits>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (1 << 14)
#include <stb_image.h>

namespace d3dximage {

std::optional<ArgbImage> DecodeWithStb(const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4), &stbi_image_free);
  if (!rgba) return std::nullopt;
  ArgbImage image(width, height);
  // The count is the file's own, though four channels were requested.
  image.hasAlpha = channels == 2 || channels == 4;  // grey + alpha, or RGBA
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const stbi_uc* p = rgba.get() + i * 4;
    // Bytes 10 20 30 FF (R, G, B, A) become 0xFF102030.
    image.pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  return image;
}

}  // namespace d3dximage
