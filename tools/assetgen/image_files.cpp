/*
 * Turns float pictures into complete files in memory: JPEG through libjpeg, PNG through
 * stb_image_write, TGA and BMP byte by byte. ToByte is the shared step from float to 8 bits, and
 * PutU16 and PutU32 write the header fields of the two hand-built formats. The layouts differ: BMP
 * alone runs bottom row first, TGA and BMP put blue before red, and only TGA and PNG carry alpha.
 */
#include "tools/assetgen/image_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8 0
#include <stb_image_write.h>

namespace assetgen {

namespace {

// Clamping comes first so the cast cannot leave the byte range; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Low byte first whatever the host's byte order, as TGA and BMP require: 512 is written as 0x00,
// 0x02. Bits above 16 are dropped.
void PutU16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

Bytes EncodeJpeg(const Image& image, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  // The error manager must be in place before jpeg_create_compress, which may already report
  // through it.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and may replace it as it grows, so `buffer` and `size` are
  // final only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width());
  cinfo.image_height = static_cast<JDIMENSION>(image.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs in_color_space set beforehand, and resets the other parameters, so quality, sampling and
  // coding choices have to follow it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int c = 0; c < 3; ++c) {
    // The defaults sample luma 2 x 2 and so halve the chroma resolution; equal factors keep all
    // three at full size.
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  // Huffman tables are computed for this picture, which makes the file smaller at the cost of an
  // extra pass.
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(image.width()) * 3);
  // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < image.width(); ++x) {
      const Color& c = image.at(x, y);
      row[static_cast<size_t>(x) * 3 + 0] = ToByte(c.r);
      row[static_cast<size_t>(x) * 3 + 1] = ToByte(c.g);
      row[static_cast<size_t>(x) * 3 + 2] = ToByte(c.b);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied after the finish call has flushed the last bytes. Destroying the compressor does not
  // release this buffer, hence the separate free.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

Bytes EncodeTga(const Image& image) {
  Bytes out;
  out.reserve(18 + static_cast<size_t>(image.width()) * image.height() * 4);
  out.push_back(0);  // no image id
  out.push_back(0);  // no colour map
  out.push_back(2);  // uncompressed true colour
  for (int i = 0; i < 5; ++i) out.push_back(0);  // colour map fields
  PutU16(out, 0);                                // x origin
  PutU16(out, 0);                                // y origin
  PutU16(out, static_cast<uint32_t>(image.width()));
  PutU16(out, static_cast<uint32_t>(image.height()));
  out.push_back(32);
  out.push_back(0x28);  // 8 alpha bits, top-left origin
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const Color& c = image.at(x, y);
      out.push_back(ToByte(c.b));
      out.push_back(ToByte(c.g));
      out.push_back(ToByte(c.r));
      out.push_back(ToByte(c.a));
    }
  return out;
}

Bytes EncodeBmp(const Image& image) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 29 needs 87 bytes and is stored as
  // 88.
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width()) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.height());
  Bytes out;
  out.reserve(54 + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, and also the offset at which the
  // pixels start.
  PutU32(out, 54 + pixelBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(image.width()));
  // A positive height declares bottom-up rows, so the pixel loop below has to start from the last
  // row.
  PutU32(out, static_cast<uint32_t>(image.height()));
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);
  PutU32(out, pixelBytes);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color& c = image.at(x, y);
      out.push_back(ToByte(c.b));
      out.push_back(ToByte(c.g));
      out.push_back(ToByte(c.r));
    }
    for (uint32_t pad = static_cast<uint32_t>(image.width()) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

Bytes EncodePng(const Image& image) {
  std::vector<unsigned char> rgba(static_cast<size_t>(image.width()) * image.height() * 4);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const Color& c = image.at(x, y);
      unsigned char* p = &rgba[(static_cast<size_t>(y) * image.width() + x) * 4];
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = ToByte(c.a);
    }
  Bytes out;
  // The encoder passes its output through this callback, and appending keeps the result whole even
  // if it comes in pieces. Having no captures lets the lambda convert to a plain function pointer;
  // the target travels in `context`.
  const auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
  };
  if (!stbi_write_png_to_func(sink, &out, image.width(), image.height(), 4, rgba.data(), image.width() * 4))
    throw std::runtime_error("PNG encoding failed");
  return out;
}

}  // namespace assetgen
