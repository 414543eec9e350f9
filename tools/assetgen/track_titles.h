// The ten tracks of the demo disk: the titles printed on the menu picture and stored
// in the modules, with the playing length that the playlist gives each track.
// Index i is "muza\0(i+1).xm"; titles fit the 20 characters of a module's name field.
#pragma once

#include <array>

namespace assetgen {

struct TrackTitle {
  const char* title;
  int minutes;
  int seconds;
};

inline constexpr std::array<TrackTitle, 10> kTrackTitles = {{
    {"Needle Drop", 5, 36},
    {"Velvet Grooves", 3, 42},
    {"Midnight Spindle", 4, 52},
    {"Tonearm Tango", 4, 59},
    {"Vinyl Sunrise", 5, 46},
    {"Static Bloom", 4, 24},
    {"Rotations", 5, 22},
    {"Amber Lights", 3, 38},
    {"Dust Cover Dreams", 3, 17},
    {"Run-out Groove", 3, 0},
}};

}  // namespace assetgen
