// The library's state while the output is open (between BASS_Init and
// bass::Shutdown): the host it plays through, the mixer and the analyser.
#pragma once

#include <memory>

#include "platform/bass/bass.h"
#include "platform/bass/mixer.h"
#include "platform/bass/spectrum.h"
#include "platform/host/host.h"

namespace bass {

struct Output {
  Output(host::Host& outputHost, int outputRate) : host(outputHost), rate(outputRate) {}

  host::Host& host;
  int rate;
  Mixer mixer;                 // under the audio lock
  SpectrumAnalyser analyser;   // main thread only
  HMUSIC nextHandle = 1;       // main thread only
};

// The open output, or nullptr. The holder is never destroyed, so an audio thread
// still running while the process exits never sees a destroyed mixer.
std::unique_ptr<Output>& CurrentOutput();

// Holds the host's audio lock for its lifetime.
class AudioLock {
 public:
  explicit AudioLock(host::Host& lockedHost) : host_(lockedHost) { host_.LockAudio(); }
  ~AudioLock() { host_.UnlockAudio(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  host::Host& host_;
};

}  // namespace bass
