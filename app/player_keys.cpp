/*
 * Turns key states into one frame's commands by comparing each watched key with its state at the
 * last call. It relies on one call per frame with the same PlayerKeys.
 */
#include "app/player_keys.h"

#include "core/input_state.h"
#include "platform/win32/win32.h"

namespace {

enum Command { kPause, kNext, kPrevious, kLouder, kSofter, kMute, kCommandCount };

struct Binding {
  int virtualKey;
  Command command;
};

// A row's index is also its index in wasDown, so a new row needs kWatched raised with it.
constexpr Binding kBindings[PlayerKeys::kWatched] = {
    {VK_SPACE, kPause},      {VK_RIGHT, kNext},   {'N', kNext},          {VK_LEFT, kPrevious},
    {'P', kPrevious},        {VK_OEM_PLUS, kLouder}, {VK_ADD, kLouder},  {VK_OEM_MINUS, kSofter},
    {VK_SUBTRACT, kSofter},  {'M', kMute},
};

// +1, −1 or 0 (both or neither).
int32_t Direction(bool up, bool down) { return (up ? 1 : 0) - (down ? 1 : 0); }

}  // namespace

PlayerCommands TakePlayerCommands(const InputState& input, PlayerKeys& keys) {
  bool asked[kCommandCount] = {};
  for (int i = 0; i < PlayerKeys::kWatched; ++i) {
    const bool down = input.keys[kBindings[i].virtualKey] != 0;
    // Presses are told apart per key, not per command: N pressed while Right is held steps again,
    // but both pressed in one frame give one step.
    if (down && !keys.wasDown[i]) asked[kBindings[i].command] = true;
    keys.wasDown[i] = down;
  }
  PlayerCommands commands;
  commands.togglePause = asked[kPause];
  commands.trackStep = Direction(asked[kNext], asked[kPrevious]);
  commands.volumeSteps = Direction(asked[kLouder], asked[kSofter]);
  commands.toggleMute = asked[kMute];
  return commands;
}
