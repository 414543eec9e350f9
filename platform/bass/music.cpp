#include "platform/bass/music.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>

namespace bass {

namespace {

// Linear interpolation, the emulated library's default mixing (its NONINTER flag
// turns it off); it also takes about half the time of libopenmpt's 8-tap default.
constexpr int kInterpolationTaps = 2;

// A failed load is reported by the caller from the exception.
std::unique_ptr<openmpt::module> OpenModule(const std::vector<std::uint8_t>& data, std::ostream& log) {
  auto module = std::make_unique<openmpt::module>(data, log);
  module->select_subsong(0);
  module->set_repeat_count(0);
  module->set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, kInterpolationTaps);
  return module;
}

}  // namespace

Music::Music(std::string name, const std::vector<std::uint8_t>& data, int rate)
    : name_(std::move(name)), module_(OpenModule(data, discardedLog_)), rate_(rate),
      history_(kHistoryFrames) {}

Music::~Music() = default;

void Music::Play() {
  if (ended_) {
    module_->set_position_seconds(0.0);
    ended_ = false;
  }
  playing_ = true;
}

void Music::Stop() { playing_ = false; }

void Music::Mix(float* stereo, int frames, float gain) {
  while (frames > 0) {
    const int count = std::min(frames, kChunkFrames);
    int decoded = 0;
    if (playing_) {
      decoded = static_cast<int>(module_->read_interleaved_stereo(
          rate_, static_cast<std::size_t>(count), chunk_.data()));
      // Fewer frames than asked for: the song has ended (it is not looped).
      if (decoded < count) {
        playing_ = false;
        ended_ = true;
      }
    }
    std::fill(chunk_.begin() + 2 * decoded, chunk_.begin() + 2 * count, 0.0f);
    history_.Append(chunk_.data(), count);
    for (int i = 0; i < 2 * count; ++i) stereo[i] += chunk_[i] * gain;
    stereo += 2 * count;
    frames -= count;
  }
}

void Music::CopyHeard(int delayFrames, float* stereo, int frames) const {
  history_.CopyWindow(delayFrames, stereo, frames);
}

}  // namespace bass
