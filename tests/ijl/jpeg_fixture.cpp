/*
 * Encodes a picture supplied by a per-pixel callback into an in-memory JPEG through libjpeg. The
 * requested kind selects a row of settings, which configure the compressor before the callback is
 * asked for pixels, one scanline at a time. Library errors surface as C++ exceptions.
 */
#include "tests/ijl/jpeg_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace ijltest {
namespace {

struct KindInfo {
  int components;
  J_COLOR_SPACE input;
  J_COLOR_SPACE stored;
  bool progressive;
};

KindInfo InfoFor(JpegKind kind) {
  switch (kind) {
    case JpegKind::Grey: return {1, JCS_GRAYSCALE, JCS_GRAYSCALE, false};
    case JpegKind::YCbCr: return {3, JCS_RGB, JCS_YCbCr, false};
    case JpegKind::Rgb: return {3, JCS_RGB, JCS_RGB, false};
    case JpegKind::Cmyk: return {4, JCS_CMYK, JCS_CMYK, false};
    case JpegKind::ProgressiveYCbCr: return {3, JCS_RGB, JCS_YCbCr, true};
  }
  throw std::logic_error("unknown kind");
}

// libjpeg requires that error_exit does not return to it, so the formatted message leaves as an
// exception.
[[noreturn]] void ThrowOnError(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  throw std::runtime_error(message);
}

}  // namespace

std::string EncodeJpeg(JpegKind kind, int width, int height, const PixelFn& pixel) {
  const KindInfo info = InfoFor(kind);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  errors.error_exit = ThrowOnError;
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = info.components;
  cinfo.in_color_space = info.input;
  jpeg_set_defaults(&cinfo);
  // Has to follow jpeg_set_defaults, which would pick YCbCr for RGB input and so lose the Rgb
  // kind. It also resets the sampling factors, hence the loop after it.
  jpeg_set_colorspace(&cinfo, info.stored);
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (info.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width * info.components));
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      const std::vector<uint8_t> value = pixel(x, y);
      // A callback that returns too few components makes at() throw; extra ones are ignored.
      for (int c = 0; c < info.components; ++c) row[static_cast<size_t>(x * info.components + c)] = value.at(static_cast<size_t>(c));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string bytes(reinterpret_cast<const char*>(out), outSize);
  jpeg_destroy_compress(&cinfo);
  // jpeg_mem_dest allocated this buffer and destroying the compressor does not free it, so it is
  // released here, after the copy into the string.
  std::free(out);
  return bytes;
}

std::string TwoBandJpeg(int width, int height, std::vector<uint8_t> top, std::vector<uint8_t> bottom) {
  // Integer division puts the middle row of an odd height in the bottom band: height 5 gives 2 top
  // rows and 3 bottom ones.
  return EncodeJpeg(JpegKind::YCbCr, width, height,
                    [&](int, int y) { return y < height / 2 ? top : bottom; });
}

}  // namespace ijltest
