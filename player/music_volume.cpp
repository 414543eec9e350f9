/*
 * Changes the volume state apart from the audio library, so a step or a mute is heard only once
 * ApplyVolume has run.
 */
#include "player/music_volume.h"

#include <algorithm>

#include "platform/bass/bass.h"

int32_t ClampedLevel(int32_t level) { return std::clamp(level, int32_t{0}, MusicVolume::kMax); }

bool StepVolume(MusicVolume& volume, int32_t steps) {
  const MusicVolume before = volume;
  // From 95 a step up gives 105, which is clamped to 100.
  volume.level = ClampedLevel(volume.level + steps * MusicVolume::kStep);
  if (steps != 0) volume.muted = false;
  return volume.level != before.level || volume.muted != before.muted;
}

void ToggleMute(MusicVolume& volume) { volume.muted = !volume.muted; }

void ApplyVolume(const MusicVolume& volume) {
  BASS_SetVolume(volume.muted ? 0 : static_cast<DWORD>(ClampedLevel(volume.level)));
}
