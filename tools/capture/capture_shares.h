// How a capture's frames are split between processes that draw at the same time.
#pragma once

#include <vector>

#include "tools/capture/capture_run.h"

namespace capture {

struct ShareRequest {
  unsigned frames = 0;       // --frames
  std::vector<float> ticks;  // --ticks
  unsigned fps = 60;
  bool video = false;        // every frame is drawn, not only the pictures'
  unsigned jobs = 1;         // processes at most
};

// Contiguous shares from frame 0 on, each with about the same number of frames to draw
// (the frames of --frames, or of a video, and each tick picture's frame); fewer than
// `jobs` when there are fewer such frames. The last share has no end of its own: it
// runs on as a single run would, to the end of the pictures or of the program.
std::vector<Share> PlanShares(const ShareRequest& request);

}  // namespace capture
