// One capture run over a share of the show's frames: the frames before the share run
// without drawing, the share's frames are drawn, read back one frame late and handed
// to the writers, and the run stops at the share's end (or, for the last share, where
// the pictures and the script are done).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/capture/capture_session.h"

namespace capture {

// What a run writes, for any share.
struct RunSetup {
  SessionConfig session;
  unsigned frames = 0;             // --frames: frames below this index are written as pictures
  std::filesystem::path outDir;    // the pictures' folder; empty: no pictures
  bool runsToTheEnd = false;       // the script presses Escape: run on until the program ends
  std::string ffmpeg;              // the encoder, when silentVideo is set
  std::string silentVideo;         // the drawn frames as a video without sound; "" none
  std::string soundFile;           // the sound from the show's start, as WAV; "" none
};

// A stretch of the show's frames and the tick pictures that fall in it.
struct Share {
  uint64_t first = 0;        // the first frame drawn
  uint64_t end = 0;          // frames from here on are not run; 0: no end of its own
  std::vector<float> ticks;  // --ticks values whose first frame lies in the share
};

struct RunOutcome {
  bool ok = false;           // false: a step failed (said on standard error)
  int exitCode = 0;          // the program's, when it ended in the run; 0 otherwise
  uint64_t frames = 0;       // frames run, from the show's start
  uint64_t drawn = 0;        // frames drawn among them
  float lastTick = 0.0f;     // the show time of the last frame run
};

// Runs `share` in the working directory (the disk's data). `started` is called once the
// show has started, before the first frame.
RunOutcome RunShare(const RunSetup& setup, const Share& share, const std::function<void()>& started);

}  // namespace capture
