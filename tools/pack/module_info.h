// What libopenmpt reads from a module file: whether it loads, its title, its format
// and how long it plays once through, as the disk's player plays it (first subsong,
// no repeat).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct ModuleInfo {
  bool loaded = false;
  std::string error;           // why it did not load
  std::string title;           // the module's own title, UTF-8, trimmed; may be empty
  std::string format;          // short name, e.g. "xm", "mod", "s3m", "it"
  std::string formatName;      // long name, e.g. "FastTracker 2"
  double durationSeconds = 0;  // played once
};

ModuleInfo ReadModuleInfo(const std::vector<uint8_t>& bytes);

// The playlist length of a module: its duration rounded up to a whole second.
struct TrackLength {
  int32_t minutes = 0;
  int32_t seconds = 0;
};
TrackLength PlaylistLength(double durationSeconds);

}  // namespace pack
