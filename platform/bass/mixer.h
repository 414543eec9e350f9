// The output's sound source: the sum of every loaded module's sound times the
// master gain. Render runs where the host renders the output (its audio thread, or
// OfflineHost::Advance); every other member is called under the audio lock.
#pragma once

#include <map>
#include <memory>

#include "platform/bass/bass.h"
#include "platform/bass/music.h"
#include "platform/host/host.h"

namespace bass {

class Mixer final : public host::AudioSource {
 public:
  void Render(float* interleavedStereo, int frames) override;

  void Add(HMUSIC handle, std::unique_ptr<Music> music);
  // nullptr when the handle is not loaded (0 never is).
  Music* Find(HMUSIC handle);
  // Takes the module out of the mix; the caller destroys it outside the lock.
  std::unique_ptr<Music> Remove(HMUSIC handle);
  // Removes every module.
  std::map<HMUSIC, std::unique_ptr<Music>> TakeAll();
  int Count() const { return static_cast<int>(musics_.size()); }

  void SetGain(float gain) { gain_ = gain; }

 private:
  std::map<HMUSIC, std::unique_ptr<Music>> musics_;
  float gain_ = 1.0f;
};

}  // namespace bass
