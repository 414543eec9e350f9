#include "platform/ijl/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace ijl {
namespace {

// Bounds what a hostile header can make libjpeg allocate (progressive pictures keep
// every coefficient of the picture); a 1024 × 1024 colour picture needs about 6 MB.
constexpr long kMaxDecoderMemory = 512L << 20;

// libjpeg's default error handler calls exit(); this one jumps back to the call.
struct ErrorTrap {
  jpeg_error_mgr manager;  // first, so that cinfo->err points at the trap
  std::jmp_buf jump;
  IJLERR result;
};

IJLERR ResultForMessage(int code) {
  switch (code) {
    case JERR_NO_SOI:
      return IJL_ERR_NOT_JPEG;
    case JERR_INPUT_EMPTY:
    case JWRN_JPEG_EOF:
      return IJL_ERROR_EOF;
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
      return IJL_MEMORY_ERROR;
    case JERR_BAD_J_COLORSPACE:
    case JERR_CONVERSION_NOTIMPL:
      return IJL_INVALID_JPEG_PROPERTIES;
    default:
      return IJL_ERR_DATA;
  }
}

bool IsHarmlessWarning(int code) {
  return code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC ||
         code == JWRN_EXTRANEOUS_DATA;
}

[[noreturn]] void JumpOut(j_common_ptr cinfo) {
  auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
  trap->result = ResultForMessage(cinfo->err->msg_code);
  std::longjmp(trap->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && !IsHarmlessWarning(cinfo->err->msg_code)) JumpOut(cinfo);
}

void Quiet(j_common_ptr) {}

// Runs body(cinfo) on a decompressor whose header has been read. Nothing in the
// frames between setjmp and a longjmp owns resources: libjpeg's allocations all
// belong to cinfo and go with jpeg_destroy_decompress.
template <typename Body>
IJLERR WithDecompressor(const uint8_t* data, size_t size, Body&& body) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  ErrorTrap trap;
  std::memset(&trap, 0, sizeof trap);
  cinfo.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JumpOut;
  trap.manager.emit_message = OnMessage;
  trap.manager.output_message = Quiet;
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return trap.result;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  const IJLERR result = body(cinfo);
  jpeg_destroy_decompress(&cinfo);
  return result;
}

IJL_COLOR ColorOfFile(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE:
      return IJL_G;
    case JCS_YCbCr:
      return IJL_YCBCR;
    case JCS_RGB:
      return IJL_RGB;
    default:
      return IJL_OTHER;
  }
}

// The file's colour space as the caller declares it; false for a value no file has.
bool DeclaredFileSpace(IJL_COLOR color, J_COLOR_SPACE& space) {
  switch (color) {
    case IJL_G:
      space = JCS_GRAYSCALE;
      return true;
    case IJL_YCBCR:
      space = JCS_YCbCr;
      return true;
    case IJL_RGB:
      space = JCS_RGB;
      return true;
    case IJL_OTHER:
      space = JCS_UNKNOWN;
      return true;
    default:
      return false;
  }
}

// The output colour space for the DIB; IJL_OTHER keeps the file's components.
bool OutputSpace(const JPEG_CORE_PROPERTIES& p, J_COLOR_SPACE fileSpace, J_COLOR_SPACE& space) {
  if (p.DIBColor == IJL_BGR && p.DIBChannels == 3) space = JCS_EXT_BGR;
  else if (p.DIBColor == IJL_RGB && p.DIBChannels == 3) space = JCS_EXT_RGB;
  else if (p.DIBColor == IJL_G && p.DIBChannels == 1) space = JCS_GRAYSCALE;
  else if (p.DIBColor == IJL_OTHER && p.DIBChannels >= 1 && p.DIBChannels <= 4) space = fileSpace;
  else return false;
  return true;
}

bool DibMatchesPicture(const JPEG_CORE_PROPERTIES& p, const jpeg_decompress_struct& cinfo) {
  const int64_t rows = p.DIBHeight < 0 ? -int64_t{p.DIBHeight} : int64_t{p.DIBHeight};
  return p.DIBBytes != nullptr && p.DIBWidth == cinfo.image_width && rows == int64_t{cinfo.image_height};
}

// Copies one decoded row into a DIB of other channels: the channels both have, zeros
// for the rest and for the pad bytes.
void StoreRow(const JSAMPLE* decoded, int decodedChannels, const JPEG_CORE_PROPERTIES& p, BYTE* out) {
  const size_t channels = p.DIBChannels;
  const size_t shared = std::min(channels, static_cast<size_t>(decodedChannels));
  for (size_t x = 0; x < p.DIBWidth; ++x) {
    for (size_t c = 0; c < channels; ++c) out[x * channels + c] = c < shared ? decoded[x * decodedChannels + c] : 0;
  }
  std::memset(out + size_t{p.DIBWidth} * channels, 0, p.DIBPadBytes);
}

}  // namespace

IJLERR ReadJpegParams(const uint8_t* data, size_t size, JPEG_CORE_PROPERTIES& properties) {
  return WithDecompressor(data, size, [&](jpeg_decompress_struct& cinfo) {
    properties.JPGWidth = cinfo.image_width;
    properties.JPGHeight = cinfo.image_height;
    properties.JPGChannels = static_cast<DWORD>(cinfo.num_components);
    properties.JPGColor = ColorOfFile(cinfo.jpeg_color_space);
    return IJL_OK;
  });
}

IJLERR DecodeJpegImage(const uint8_t* data, size_t size, const JPEG_CORE_PROPERTIES& properties) {
  return WithDecompressor(data, size, [&](jpeg_decompress_struct& cinfo) {
    J_COLOR_SPACE fileSpace = JCS_UNKNOWN;
    J_COLOR_SPACE outSpace = JCS_UNKNOWN;
    if (!DibMatchesPicture(properties, cinfo) || !DeclaredFileSpace(properties.JPGColor, fileSpace) ||
        !OutputSpace(properties, fileSpace, outSpace)) {
      return IJL_INVALID_JPEG_PROPERTIES;
    }
    cinfo.jpeg_color_space = fileSpace;
    cinfo.out_color_space = outSpace;
    jpeg_start_decompress(&cinfo);
    const JDIMENSION decodedRowBytes = cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, decodedRowBytes, 1);
    const size_t stride = size_t{properties.DIBWidth} * properties.DIBChannels + properties.DIBPadBytes;
    const bool bottomUp = properties.DIBHeight < 0;
    // Rows with the DIB's channels are decoded in place; the others through `row`.
    const bool inPlace = static_cast<DWORD>(cinfo.output_components) == properties.DIBChannels;
    while (cinfo.output_scanline < cinfo.output_height) {
      const size_t r = cinfo.output_scanline;
      BYTE* out = properties.DIBBytes + (bottomUp ? cinfo.output_height - 1 - r : r) * stride;
      if (inPlace) {
        JSAMPROW target = out;
        jpeg_read_scanlines(&cinfo, &target, 1);
        std::memset(out + decodedRowBytes, 0, properties.DIBPadBytes);
      } else {
        jpeg_read_scanlines(&cinfo, row, 1);
        StoreRow(row[0], cinfo.output_components, properties, out);
      }
    }
    jpeg_finish_decompress(&cinfo);
    return IJL_OK;
  });
}

}  // namespace ijl
