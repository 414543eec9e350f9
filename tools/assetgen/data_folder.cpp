/*
 * Encodes pictures and writes them under a root folder, creating subfolders as needed. Each
 * picture method sends its encoded bytes through WriteBytes and, once that succeeds, keeps a
 * reduced upright copy with the full size beside it. Text and raw bytes leave no thumbnail.
 */
#include "tools/assetgen/data_folder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {

std::filesystem::path DataPath(const std::filesystem::path& root, const std::string& dataName) {
  std::string relative = dataName;
  // Outside Windows a backslash is an ordinary character, and the folder and file would merge into
  // one name.
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return root / relative;
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

void DataFolder::WriteBytes(const std::string& dataName, const Bytes& bytes) {
  const std::filesystem::path path = DataPath(root_, dataName);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this check covers it too.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void DataFolder::WriteText(const std::string& dataName, const std::string& text) {
  WriteBytes(dataName, Bytes(text.begin(), text.end()));
}

void DataFolder::WriteJpeg(const std::string& dataName, const Image& upright, JpegStorage storage, int quality) {
  // Only the stored bytes are flipped; the thumbnail is made from the upright picture.
  WriteBytes(dataName, EncodeJpeg(storage == JpegStorage::kFlipped ? FlippedVertically(upright) : upright, quality));
  Keep(dataName, upright);
}

void DataFolder::WriteTga(const std::string& dataName, const Image& picture) {
  WriteBytes(dataName, EncodeTga(picture));
  Keep(dataName, picture);
}

void DataFolder::WriteBmp(const std::string& dataName, const Image& picture) {
  WriteBytes(dataName, EncodeBmp(picture));
  Keep(dataName, picture);
}

void DataFolder::Keep(const std::string& dataName, const Image& upright) {
  const int longer = std::max(upright.width(), upright.height());
  // Caps the longer side at 256: 1024 x 768 gives k = 0.25 and 256 x 192. Smaller pictures are
  // kept as they are.
  const float k = longer > 256 ? 256.0f / static_cast<float>(longer) : 1.0f;
  const int w = std::max(1, static_cast<int>(static_cast<float>(upright.width()) * k));
  const int h = std::max(1, static_cast<int>(static_cast<float>(upright.height()) * k));
  thumbnails_.push_back({dataName, upright.width(), upright.height(), k < 1.0f ? Resampled(upright, w, h) : upright});
}

}  // namespace assetgen
