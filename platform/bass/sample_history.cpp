#include "platform/bass/sample_history.h"

#include <algorithm>

namespace bass {

SampleHistory::SampleHistory(int capacityFrames)
    : ring_(static_cast<size_t>(capacityFrames) * 2, 0.0f), capacity_(capacityFrames) {}

void SampleHistory::Append(const float* stereo, int frames) {
  // Only the last `capacity_` frames of a long block can be kept.
  if (frames > capacity_) {
    stereo += 2 * (frames - capacity_);
    frames = capacity_;
  }
  const int first = std::min(frames, capacity_ - next_);
  std::copy(stereo, stereo + 2 * first, ring_.begin() + 2 * next_);
  std::copy(stereo + 2 * first, stereo + 2 * frames, ring_.begin());
  next_ = (next_ + frames) % capacity_;
}

void SampleHistory::CopyWindow(int delayFrames, float* stereo, int frames) const {
  // The ring starts out silent, so frames older than everything appended read 0.
  const int delay = std::clamp(delayFrames, 0, capacity_ - frames);
  const int first = ((next_ - delay - frames) % capacity_ + capacity_) % capacity_;
  const int head = std::min(frames, capacity_ - first);
  std::copy(ring_.begin() + 2 * first, ring_.begin() + 2 * (first + head), stereo);
  std::copy(ring_.begin(), ring_.begin() + 2 * (frames - head), stereo + 2 * head);
}

}  // namespace bass
