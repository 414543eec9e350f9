// The player's keys, beside the system's own (Escape, 1 to 6, C, V): Space pauses and
// resumes, Right or N and Left or P step through the tracks, + and − (also on the
// keypad) set the volume and M mutes. Each acts once per press, in the first frame
// that sees the key down; holding a key does not repeat it.
#pragma once

#include <cstdint>

struct InputState;

struct PlayerCommands {
  bool togglePause = false;
  int32_t trackStep = 0;    // +1 next, −1 previous (both pressed: nothing)
  int32_t volumeSteps = 0;  // +1 louder, −1 softer
  bool toggleMute = false;
};

// Which of the player keys were down in the last frame, to tell a new press.
struct PlayerKeys {
  static constexpr int kWatched = 10;
  bool wasDown[kWatched] = {};
};

// What the keys ask for in this frame; `keys` remembers the table for the next one.
PlayerCommands TakePlayerCommands(const InputState& input, PlayerKeys& keys);
