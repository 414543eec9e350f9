// Frame pacing at Present: each finished frame goes to the driver at once, and at most
// one frame is left in flight, as with a swap chain of two buffers. On a software
// rasteriser the worker threads then draw one frame while the program builds the
// next, instead of starting only when something waits for the pixels.
#pragma once

#include "platform/d3d8/gl_api.h"

namespace d3d8 {

class FramePacer {
 public:
  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // Called once per Present, after the frame's last command: queues a fence behind
  // the frame, then waits (at most a few seconds, never for ever) until the frame
  // before it is finished.
  void FramePresented();

 private:
  GLsync previous_ = nullptr;
};

}  // namespace d3d8
