// The capture tool's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace capture {

inline constexpr unsigned kMostJobs = 64;  // --jobs at most

struct Options {
  std::string dataDir = ".";   // the disk's data directory
  unsigned width = 1024;       // back buffer W × H
  unsigned height = 768;
  unsigned fps = 60;           // frames per second of show time
  std::vector<float> ticks;    // --ticks: write tick-T.png at the first frame at or after each T
  unsigned frames = 0;         // --frames: write every frame of the first N
  std::string scriptFile;      // --script: timed input events
  std::string outDir;          // where the pictures go; empty: none (a --video of --frames alone)
  std::string wavFile;         // --wav: the show's sound
  std::string videoFile;       // --video: frames and sound as MP4 (needs ffmpeg)
  unsigned jobs = 1;           // --jobs: processes drawing at the same time
};

// Parses argv (without the program name). On error returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;  // the whole usage text, for --help and errors

}  // namespace capture
