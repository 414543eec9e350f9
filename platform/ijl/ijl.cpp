/*
 * Turns each ijlRead mode into one range of bytes, either read from the named file or taken from
 * the caller's buffer, and passes it to the libjpeg side, which fills the JPG fields or decodes
 * into the DIB. Everything that outlasts a call is in the caller's record, so ijlFree has only the
 * pointer to check.
 */
#include "platform/ijl/ijl.h"

#include <optional>
#include <vector>

#include "platform/ijl/data_file_bytes.h"
#include "platform/ijl/jpeg_decoder.h"

IJLERR ijlInit(JPEG_CORE_PROPERTIES* properties) {
  if (properties == nullptr) return IJL_INVALID_JPEG_PROPERTIES;
  *properties = JPEG_CORE_PROPERTIES{};
  properties->DIBChannels = 3;
  properties->DIBColor = IJL_BGR;
  properties->JPGChannels = 3;
  properties->JPGColor = IJL_YCBCR;
  return IJL_OK;
}

IJLERR ijlRead(JPEG_CORE_PROPERTIES* properties, IJLIOTYPE mode) {
  if (properties == nullptr) return IJL_INVALID_JPEG_PROPERTIES;
  // Declared outside the switch because data points into this vector until the decoder returns;
  // the JBUFF modes leave it empty.
  std::optional<std::vector<uint8_t>> file;
  const uint8_t* data = nullptr;
  size_t size = 0;
  switch (mode) {
    case IJL_JFILE_READPARAMS:
    case IJL_JFILE_READWHOLEIMAGE:
      if (properties->JPGFile == nullptr) return IJL_INVALID_FILENAME;
      file = ijl::ReadDataFileBytes(properties->JPGFile);
      if (!file) return IJL_INVALID_FILENAME;
      data = file->data();
      size = file->size();
      break;
    case IJL_JBUFF_READPARAMS:
    case IJL_JBUFF_READWHOLEIMAGE:
      if (properties->JPGBytes == nullptr) return IJL_INVALID_JPEG_PROPERTIES;
      data = properties->JPGBytes;
      size = properties->JPGSizeBytes;
      break;
    default:
      return IJL_INVALID_JPEG_PROPERTIES;
  }
  if (mode == IJL_JFILE_READPARAMS || mode == IJL_JBUFF_READPARAMS) return ijl::ReadJpegParams(data, size, *properties);
  return ijl::DecodeJpegImage(data, size, *properties);
}

IJLERR ijlFree(JPEG_CORE_PROPERTIES* properties) {
  return properties == nullptr ? IJL_INVALID_JPEG_PROPERTIES : IJL_OK;
}
