/*
 * Chooses a decoder by looking at the first bytes, and pairs the decoded picture with the format
 * that was recognised.
 */
#include "platform/d3dx8/image_decode.h"

#include "platform/d3dx8/image_bmp.h"
#include "platform/d3dx8/image_jpeg.h"
#include "platform/d3dx8/image_tga.h"

namespace d3dximage {
namespace {

std::optional<DecodedImage> Tagged(std::optional<ArgbImage> image, ImageFileFormat format) {
  if (!image) return std::nullopt;
  return DecodedImage{std::move(*image), format};
}

}  // namespace

std::optional<DecodedImage> DecodeImage(const uint8_t* data, size_t size, const ImageLimits& limits) {
  if (data == nullptr) return std::nullopt;
  if (IsBmpFile(data, size) || IsHeaderOnlyBmp(data, size)) {
    return Tagged(DecodeBmp(data, size, limits), ImageFileFormat::Bmp);
  }
  if (IsJpegFile(data, size)) return Tagged(DecodeJpeg(data, size, limits), ImageFileFormat::Jpeg);
  // TGA data has no signature at its start, so it is tried last, once the recognisable formats are
  // ruled out.
  return Tagged(DecodeTga(data, size, limits), ImageFileFormat::Tga);
}

}  // namespace d3dximage
