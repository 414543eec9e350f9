// One picture showing every generated picture as it appears on screen, with its
// file name and size: for looking the set over without running the program.
#pragma once

#include <vector>

#include "tools/assetgen/data_folder.h"

namespace assetgen {

Image ContactSheet(const std::vector<Thumbnail>& thumbnails);

}  // namespace assetgen
