#pragma once
// The titles of the ten tracks, in playlist order, as the modules carry them: the same
// titles the track menu picture lists (tools/assetgen/track_titles.h).

#include <array>
#include <string_view>

#include "tools/assetgen/track_titles.h"

namespace assetgen::music {

inline constexpr std::array<std::string_view, 10> kTrackTitles = [] {
  std::array<std::string_view, 10> titles{};
  for (size_t i = 0; i < titles.size(); ++i) titles[i] = assetgen::kTrackTitles[i].title;
  return titles;
}();

}  // namespace assetgen::music
