// One loaded module: the libopenmpt decoder, its play state and the history of what
// it has produced. Construction and the accessors run on the main thread; Mix runs
// where the output is rendered. Everything but the constructor is called under the
// audio lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bass/sample_history.h"

namespace openmpt {
class module;
}

namespace bass {

class Music {
 public:
  // Decodes at `rate` Hz, stereo, with linear interpolation, its first sub-song
  // from the beginning, once.
  // Throws openmpt::exception when `data` is not a module libopenmpt can read.
  Music(std::string name, const std::vector<std::uint8_t>& data, int rate);
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // Playing from where it stands; from its beginning when it had played to its end.
  void Play();
  // Silent from the next rendered frame on; keeps its position.
  void Stop();
  bool IsPlaying() const { return playing_; }
  const std::string& Name() const { return name_; }

  // Adds the next `frames` frames, times `gain`, to `stereo` (silence when not
  // playing) and records them, unscaled, in the history.
  void Mix(float* stereo, int frames, float gain);

  // The window of `frames` frames that ends `delayFrames` before the newest frame.
  void CopyHeard(int delayFrames, float* stereo, int frames) const;

  // The history covers the spectrum window plus the output latency of the live host.
  static constexpr int kHistoryFrames = 16384;

 private:
  static constexpr int kChunkFrames = 1024;

  std::string name_;
  // libopenmpt keeps the log it is given and may write to it at any time in the
  // module's life, so the log lives as long as the module. With no buffer behind it,
  // whatever is written is dropped: its notes are not wanted on standard error.
  std::ostream discardedLog_{nullptr};
  std::unique_ptr<openmpt::module> module_;
  int rate_;
  bool playing_ = false;
  bool ended_ = false;
  SampleHistory history_;
  std::array<float, 2 * kChunkFrames> chunk_{};
};

}  // namespace bass
