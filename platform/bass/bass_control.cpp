/*
 * Keeps the one open output in a shared holder and answers questions about its modules; each query
 * takes the audio lock, and without an open output or a matching handle the answer is 0, empty or
 * false.
 */
#include "platform/bass/bass_control.h"

#include <map>
#include <memory>

#include "platform/bass/output.h"

namespace bass {

std::unique_ptr<Output>& CurrentOutput() {
  static auto* const output = new std::unique_ptr<Output>();
  return *output;
}

void Shutdown() {
  std::unique_ptr<Output>& output = CurrentOutput();
  if (output == nullptr) return;
  // No Render runs after CloseAudio, so the mixer can go without the lock.
  output->host.CloseAudio();
  output.reset();
}

int LoadedMusicCount() {
  Output* output = CurrentOutput().get();
  if (output == nullptr) return 0;
  const AudioLock lock(output->host);
  return output->mixer.Count();
}

std::string MusicName(HMUSIC handle) {
  Output* output = CurrentOutput().get();
  if (output == nullptr) return {};
  const AudioLock lock(output->host);
  const Music* music = output->mixer.Find(handle);
  // The result is a copy built before the lock is released, so it outlives the module.
  return music == nullptr ? std::string() : music->Name();
}

bool MusicIsPlaying(HMUSIC handle) {
  Output* output = CurrentOutput().get();
  if (output == nullptr) return false;
  const AudioLock lock(output->host);
  const Music* music = output->mixer.Find(handle);
  return music != nullptr && music->IsPlaying();
}

}  // namespace bass
