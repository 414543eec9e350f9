/*
 * Turns the capture's PNG files and raw video stream back into pixels of one common form, so tests
 * can compare them directly. Unusable input gives an empty frame instead of an error.
 */
#include "tests/capture/capture_files.h"

#include <sys/stat.h>

#include <fstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace capturetest {

Frame DecodePng(const std::filesystem::path& path, unsigned width, unsigned height) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // Asking for 3 channels makes stb_image return RGB whatever the file stores, hence the step of 3
  // below.
  unsigned char* rgb = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
  Frame pixels;
  if (rgb != nullptr && w == static_cast<int>(width) && h == static_cast<int>(height)) {
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
      pixels.push_back(0xFF000000u | uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2]);
    }
  }
  stbi_image_free(rgb);
  return pixels;
}

Frame Opaque(Frame frame) {
  for (uint32_t& pixel : frame) pixel |= 0xFF000000u;
  return frame;
}

std::filesystem::path WriteStreamKeeper(const std::filesystem::path& dir) {
  const std::filesystem::path script = dir / "keep-stream";
  // The shell loop leaves `last` holding the final argument, and cat then copies standard input to
  // that file.
  std::ofstream(script) << "#!/bin/sh\nfor last; do :; done\nexec cat > \"$last\"\n";
  // The script is launched as a program, so it needs execute permission.
  chmod(script.c_str(), 0755);
  return script;
}

Frame StreamFrame(const std::string& stream, size_t index, unsigned width, unsigned height) {
  const size_t pixels = static_cast<size_t>(width) * height;
  Frame frame;
  // Frame 1 at 160 × 120 needs 2 × 57600 = 115200 bytes; a shorter stream gives an empty frame.
  if (stream.size() < (index + 1) * pixels * 3) return frame;
  for (size_t p = 0; p < pixels; ++p) {
    const size_t at = (index * pixels + p) * 3;
    // Char may be signed, so without the casts a byte of 0x80 or more would set higher bits too.
    frame.push_back(0xFF000000u | uint32_t{static_cast<uint8_t>(stream[at])} << 16 |
                    uint32_t{static_cast<uint8_t>(stream[at + 1])} << 8 | static_cast<uint8_t>(stream[at + 2]));
  }
  return frame;
}

}  // namespace capturetest
