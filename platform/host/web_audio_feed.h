// The count of the sound the web host hands to Web Audio: how much to render in a
// frame, and how much of it is still waiting to be heard.
#pragma once

#include <cstdint>

namespace host {

class AudioFeed {
 public:
  explicit AudioFeed(int rate) : rate_(rate) {}

  // On the real clock: the frames to render now, so that `lead` frames wait ahead of
  // the `played` frames the worklet has taken so far.
  int FramesAhead(uint64_t played, int lead) const {
    const uint64_t wanted = played + static_cast<uint64_t>(lead > 0 ? lead : 0);
    return wanted > written_ ? static_cast<int>(wanted - written_) : 0;
  }

  // On the real clock, while FramesAhead asks for more: the frames of the next sixtieth
  // of a second, in the steps of the capture tool's 60 frames per second (17, 17, 16 ms,
  // ...). The sound is then cut into the pieces the native capture renders, and the
  // mixer's output is the same sample for sample.
  int NextSixtieth() {
    const uint64_t step = sixtieths_++;
    return FramesDueAfter(SixtiethsMs(step + 1) - SixtiethsMs(step));
  }

  // On a virtual clock moved on by `ms`: the frames of that stretch, counted from the
  // feed's start (rate × elapsed / 1000 in total, rounded down), so rounding never drifts.
  int FramesDueAfter(uint32_t ms) {
    elapsedMs_ += ms;
    const uint64_t due = elapsedMs_ * static_cast<uint64_t>(rate_) / 1000u;
    return due > written_ ? static_cast<int>(due - written_) : 0;
  }

  void Wrote(int frames) { written_ += static_cast<uint64_t>(frames > 0 ? frames : 0); }

  // Frames handed over and not yet played.
  int Queued(uint64_t played) const { return written_ > played ? static_cast<int>(written_ - played) : 0; }

  int Rate() const { return rate_; }
  uint64_t Written() const { return written_; }

 private:
  static uint32_t SixtiethsMs(uint64_t sixtieths) { return static_cast<uint32_t>((sixtieths * 1000u + 30u) / 60u); }

  int rate_;
  uint64_t sixtieths_ = 0;
  uint64_t written_ = 0;
  uint64_t elapsedMs_ = 0;
};

}  // namespace host
