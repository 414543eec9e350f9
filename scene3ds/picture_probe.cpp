/*
 * Examines a picture in stages, from presence through reading and decoding to format, and returns
 * at the first that fails, so size and alpha are filled in only when fault stays empty.
 */
#include "scene3ds/picture_probe.h"

#include <sys/stat.h>

#include "platform/crt/crt.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/ijl/data_file_bytes.h"

bool DataFileExists(const std::string& dataFileName) {
  struct stat info;
  return ::stat(crt::ResolveDataPath(dataFileName.c_str()).c_str(), &info) == 0;
}

PictureProbe ProbePicture(const std::string& dataFileName, bool jpegOnly) {
  PictureProbe probe;
  if (!DataFileExists(dataFileName)) {
    probe.missing = true;
    probe.fault = "is missing";
    return probe;
  }
  const auto bytes = ijl::ReadDataFileBytes(dataFileName.c_str());
  if (!bytes) {
    probe.fault = "cannot be read";
    return probe;
  }
  const auto decoded = d3dximage::DecodeImage(bytes->data(), bytes->size());
  if (!decoded) {
    probe.fault = "is no picture the program can decode";
    return probe;
  }
  // The format comes from the decoded bytes, not from the file name, so a bitmap named .jpg is
  // turned down here.
  if (jpegOnly && decoded->format != d3dximage::ImageFileFormat::Jpeg) {
    probe.fault = "is not a JPEG picture";
    return probe;
  }
  probe.width = decoded->image.width;
  probe.height = decoded->image.height;
  probe.hasAlpha = decoded->image.hasAlpha;
  return probe;
}
