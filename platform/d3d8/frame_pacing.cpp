#include "platform/d3d8/frame_pacing.h"

#include <cstdint>
#include <cstdio>

namespace d3d8 {
namespace {

// Far longer than any frame; a driver that never signals cannot hang the program.
constexpr GLuint64 kWaitNanoseconds = uint64_t{5} * 1000 * 1000 * 1000;

}  // namespace

// The last frame is finished before the device goes, so no rasteriser thread is
// still drawing into its targets when they and the context are released.
FramePacer::~FramePacer() {
  if (previous_ == nullptr) return;
  glClientWaitSync(previous_, 0, kWaitNanoseconds);
  glDeleteSync(previous_);
}

void FramePacer::FramePresented() {
  if constexpr (!kTimedFenceWait) {
    glFlush();
    return;
  }
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();  // the frame starts being drawn now
  if (previous_ != nullptr) {
    if (glClientWaitSync(previous_, 0, kWaitNanoseconds) == GL_TIMEOUT_EXPIRED) {
      std::fputs("scenotron: the graphics driver took over 5 seconds for a frame\n", stderr);
    }
    glDeleteSync(previous_);
  }
  previous_ = fence;
}

}  // namespace d3d8
