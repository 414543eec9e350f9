// The content set written once per test process into a temporary folder, and
// decoding of its pictures with a decoder independent of the writers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgentest {

// The folder holding the whole set except the music; written on first use.
const std::filesystem::path& GeneratedFolder();

// Decodes a JPEG, TGA or BMP file to an upright picture (alpha 1 where the file has
// none). Returns false when the file cannot be decoded.
bool DecodePicture(const std::filesystem::path& path, assetgen::Image& out, int& channels);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// Mean absolute difference of the colour channels of two pictures of one size.
float MeanDifference(const assetgen::Image& a, const assetgen::Image& b);

}  // namespace assetgentest
