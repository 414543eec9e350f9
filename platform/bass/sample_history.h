// The most recent stereo frames a module has produced, so that the spectrum can be
// taken of the part that is leaving the speakers now rather than of the part just
// decoded (the output queue lies in between).
#pragma once

#include <cstdint>
#include <vector>

namespace bass {

class SampleHistory {
 public:
  // Keeps the last `capacityFrames` frames; all zero at first.
  explicit SampleHistory(int capacityFrames);

  // Appends `frames` interleaved stereo frames.
  void Append(const float* stereo, int frames);

  // Copies the `frames` frames that end `delayFrames` before the newest one (0: the
  // newest frames), oldest first; `frames` is at most the capacity. Frames never
  // appended read as silence; a delay reaching past the capacity gives the oldest
  // window kept.
  void CopyWindow(int delayFrames, float* stereo, int frames) const;

 private:
  std::vector<float> ring_;   // capacity × 2 floats
  int capacity_;
  int next_ = 0;              // frame index that the next Append writes
};

}  // namespace bass
