/*
 * Turns pixels and samples in memory into PNG and WAV files. WritePng drops the alpha byte and
 * gives RGB rows to stb_image_write, which compresses through FastDeflate because the macro is
 * defined before its header is included. WriteWav builds the whole file in memory, header first,
 * and writes it in one go.
 */
#include "tools/capture/media_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <zlib.h>

namespace {

// The pictures' deflate stream from zlib at its fastest level: several times faster
// than stb's own compressor (and its files are smaller); the pixels are the same.
unsigned char* FastDeflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
  // compressBound gives the worst-case size, so compress2 has room for any input. The buffer comes
  // from malloc because stb releases it with free.
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  if (compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS FastDeflate
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace capture {
namespace {

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void PutLittle(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

bool WritePng(const std::string& path, const std::vector<uint32_t>& argb, unsigned width, unsigned height) {
  if (argb.size() != static_cast<size_t>(width) * height) return false;
  std::vector<unsigned char> rgb(argb.size() * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[3 * i + 0] = static_cast<unsigned char>((argb[i] >> 16) & 0xFFu);
    rgb[3 * i + 1] = static_cast<unsigned char>((argb[i] >> 8) & 0xFFu);
    rgb[3 * i + 2] = static_cast<unsigned char>(argb[i] & 0xFFu);
  }
  // Every row with the "sub" filter: trying all five per row, stb's default, costs
  // about as much again as the compression, for files about 5 % smaller.
  static const bool subFilter = [] {
    // Picture threads can call WritePng at the same time; a local static is initialised once, so
    // stb's global is set before any of them encodes and is not written again.
    stbi_write_force_png_filter = 1;
    return true;
  }();
  (void)subFilter;
  return stbi_write_png(path.c_str(), static_cast<int>(width), static_cast<int>(height), 3, rgb.data(),
                        static_cast<int>(width * 3)) != 0;
}

bool WriteWav(const std::string& path, const std::vector<float>& stereo, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * 2);
  std::vector<unsigned char> file;
  file.reserve(44 + dataBytes);
  file.insert(file.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36.
  PutLittle(file, 36 + dataBytes, 4);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLittle(file, 16, 4);
  PutLittle(file, 1, 2);  // PCM
  PutLittle(file, 2, 2);  // stereo
  PutLittle(file, static_cast<uint32_t>(rate), 4);
  // Bytes per second: 2 channels of 2 bytes make 4 per stereo pair.
  PutLittle(file, static_cast<uint32_t>(rate) * 4, 4);
  PutLittle(file, 4, 2);
  PutLittle(file, 16, 2);
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  PutLittle(file, dataBytes, 4);
  for (float sample : stereo) {
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    // 0.5 becomes 16384 and −1 becomes −32767, so −32768 is never produced.
    const auto value = static_cast<int16_t>(std::lround(clipped * 32767.0f));
    PutLittle(file, static_cast<uint16_t>(value), 2);
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first so that the file is closed even after a short write; a failed final flush
  // counts as failure too.
  return std::fclose(out) == 0 && written;
}

}  // namespace capture
