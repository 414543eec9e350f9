// The music's volume as the player keys set it: 0 to 100 % in steps of 10, and a mute
// that keeps the level. It goes to the audio library's output, which carries the
// music alone; the spectrum of the info window is taken before it and keeps its size.
#pragma once

#include <cstdint>

struct MusicVolume {
  static constexpr int32_t kStep = 10;
  static constexpr int32_t kMax = 100;

  int32_t level = kMax;  // per cent
  bool muted = false;
};

// The level clamped to 0..100 (a level read from a file may lie outside).
int32_t ClampedLevel(int32_t level);

// + (steps 1) and − (steps −1): the level moves by 10 per step and stays within
// 0..100; a step ends a mute. True when the level or the mute changed.
bool StepVolume(MusicVolume& volume, int32_t steps);
// M: mutes or unmutes.
void ToggleMute(MusicVolume& volume);
// Sets the audio library's volume: 0 while muted, else the level.
void ApplyVolume(const MusicVolume& volume);
