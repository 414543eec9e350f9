#pragma once
// The titles of the ten tracks, in playlist order: the modules carry them and the
// track menu picture lists them. Each fits the module title field (20 characters).

#include <array>
#include <string_view>

namespace assetgen::music {

inline constexpr std::array<std::string_view, 10> kTrackTitles = {
    "Needle Drop",   "Velvet Grooves", "Midnight Spindle", "Tonearm Tango",     "Vinyl Sunrise",
    "Static Bloom",  "Rotations",      "Amber Lights",     "Dust Cover Dreams", "Run-out Groove",
};

}  // namespace assetgen::music
