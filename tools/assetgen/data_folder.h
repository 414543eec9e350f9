// The output folder of the generator. Files are named as the program names them
// ("!textures\Menu.jpg"); backslashes become folders. Every picture written is also
// kept as a small thumbnail, as it appears on screen, for the contact sheet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/image_files.h"

namespace assetgen {

// How the program shows a JPEG picture: the texture path of covers, menu and logo
// turns it upside down, so those files are stored flipped to appear upright.
enum class JpegStorage { kUpright, kFlipped };

struct Thumbnail {
  std::string name;
  int width = 0, height = 0;  // size of the file's picture
  Image picture;              // upright, at most 256 pixels on its longer side
};

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);

  void WriteBytes(const std::string& dataName, const Bytes& bytes);
  void WriteText(const std::string& dataName, const std::string& text);
  // `upright` is the picture as the viewer should see it.
  void WriteJpeg(const std::string& dataName, const Image& upright, JpegStorage storage, int quality = 92);
  void WriteTga(const std::string& dataName, const Image& picture);
  void WriteBmp(const std::string& dataName, const Image& picture);

  const std::vector<Thumbnail>& thumbnails() const { return thumbnails_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  void Keep(const std::string& dataName, const Image& upright);

  std::filesystem::path root_;
  std::vector<Thumbnail> thumbnails_;
};

// "!textures\Menu.jpg" -> root / "!textures" / "Menu.jpg".
std::filesystem::path DataPath(const std::filesystem::path& root, const std::string& dataName);

}  // namespace assetgen
