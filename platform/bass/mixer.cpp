/*
 * Keeps loaded modules by handle and builds each output block from silence, with every module
 * adding its own scaled sound.
 */
#include "platform/bass/mixer.h"

#include <algorithm>
#include <utility>

namespace bass {

void Mixer::Render(float* interleavedStereo, int frames) {
  std::fill(interleavedStereo, interleavedStereo + 2 * frames, 0.0f);
  // Stopped modules are mixed too: they add only silence, but their histories must advance with
  // the output for CopyHeard's delay to stay aligned.
  for (auto& [handle, music] : musics_) music->Mix(interleavedStereo, frames, gain_);
}

void Mixer::Add(HMUSIC handle, std::unique_ptr<Music> music) {
  musics_[handle] = std::move(music);
}

Music* Mixer::Find(HMUSIC handle) {
  const auto found = musics_.find(handle);
  return found == musics_.end() ? nullptr : found->second.get();
}

std::unique_ptr<Music> Mixer::Remove(HMUSIC handle) {
  const auto found = musics_.find(handle);
  if (found == musics_.end()) return nullptr;
  std::unique_ptr<Music> music = std::move(found->second);
  musics_.erase(found);
  return music;
}

std::map<HMUSIC, std::unique_ptr<Music>> Mixer::TakeAll() { return std::exchange(musics_, {}); }

}  // namespace bass
