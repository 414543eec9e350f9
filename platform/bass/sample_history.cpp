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
  const int delay = std::clamp(delayFrames, 0, std::max(0, capacity_ - frames));
  // The ring starts out silent, so frames older than everything appended read 0.
  for (int i = 0; i < frames; ++i) {
    const int age = delay + frames - i;  // 1 is the newest frame
    if (age > capacity_) {
      stereo[2 * i] = 0.0f;
      stereo[2 * i + 1] = 0.0f;
      continue;
    }
    const int index = ((next_ - age) % capacity_ + capacity_) % capacity_;
    stereo[2 * i] = ring_[2 * index];
    stereo[2 * i + 1] = ring_[2 * index + 1];
  }
}

}  // namespace bass
