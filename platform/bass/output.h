// The library's state while the output is open (between BASS_Init and
// bass::Shutdown): the host it plays through, the mixer and the analyser.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/bass/bass.h"
#include "platform/bass/mixer.h"
#include "platform/bass/music_prefetch.h"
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
  // Module files being parsed ahead, by name (main thread only); an output closed
  // first waits for them.
  std::unordered_map<std::string, std::future<ParsedMusic>> prefetched;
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
