/*
 * Writes the content set once for the test process and reads its files back for comparison.
 * Pictures come back as four floats from 0 to 1 per pixel, the form in which MeanDifference
 * compares them with freshly drawn ones.
 */
#include "tests/assetgen/generated_folder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "tests/support/temp_dir.h"
#include "tools/assetgen/content_set.h"
#include "tools/assetgen/data_folder.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace assetgentest {

const std::filesystem::path& GeneratedFolder() {
  // The static pointer keeps the TempDir object alive until the process ends, so the returned
  // reference stays valid for every test.
  static const std::unique_ptr<testsupport::TempDir> dir = [] {
    auto d = std::make_unique<testsupport::TempDir>();
    assetgen::DataFolder folder(d->path());
    assetgen::WriteContentSet(folder);
    return d;
  }();
  return dir->path();
}

bool DecodePicture(const std::filesystem::path& path, assetgen::Image& out, int& channels) {
  int w = 0, h = 0;
  // Asking for 4 makes stb_image expand each pixel to RGBA, while channels still receives the
  // file's own count.
  unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) return false;
  out = assetgen::Image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
      out.at(x, y) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
  stbi_image_free(pixels);
  return true;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks the size of a, so b must not be smaller. Alpha is left out.
float MeanDifference(const assetgen::Image& a, const assetgen::Image& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const assetgen::Color& p = a.at(x, y);
      const assetgen::Color& q = b.at(x, y);
      sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
    }
  return static_cast<float>(sum / (3.0 * a.width() * a.height()));
}

}  // namespace assetgentest
