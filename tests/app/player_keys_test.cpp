/*
 * Checks that TakePlayerCommands acts once per press, by driving it with hand-made key states
 * instead of a window. Two calls stand for two frames in a row, and one PlayerKeys object must go
 * into both, because it carries what was down from one call to the next. The table looks at the
 * second call's answer; the other test lets space go in between.
 */
#include <gtest/gtest.h>

#include "core/input_state.h"
#include "app/player_keys.h"
#include "platform/win32/win32.h"

namespace {

// Each row: the keys down in two frames in a row, and what the second frame asks for.
TEST(PlayerKeys, ActOncePerPress) {
  const struct {
    const char* name;
    std::vector<int> firstFrame;
    std::vector<int> secondFrame;
    PlayerCommands expected;
  } rows[] = {
      {"space", {}, {VK_SPACE}, {true, 0, 0, false}},
      {"space held", {VK_SPACE}, {VK_SPACE}, {}},
      {"right", {}, {VK_RIGHT}, {false, 1, 0, false}},
      {"n", {}, {'N'}, {false, 1, 0, false}},
      {"left", {}, {VK_LEFT}, {false, -1, 0, false}},
      {"p", {}, {'P'}, {false, -1, 0, false}},
      {"right and left together", {}, {VK_RIGHT, VK_LEFT}, {}},
      {"right and n together make one step", {}, {VK_RIGHT, 'N'}, {false, 1, 0, false}},
      {"a second key while the first is held", {VK_RIGHT}, {VK_RIGHT, 'N'}, {false, 1, 0, false}},
      {"plus", {}, {VK_OEM_PLUS}, {false, 0, 1, false}},
      {"keypad plus", {}, {VK_ADD}, {false, 0, 1, false}},
      {"minus", {}, {VK_OEM_MINUS}, {false, 0, -1, false}},
      {"keypad minus", {}, {VK_SUBTRACT}, {false, 0, -1, false}},
      {"minus held", {VK_OEM_MINUS}, {VK_OEM_MINUS}, {}},
      {"m", {}, {'M'}, {false, 0, 0, true}},
      {"the system's own keys ask for nothing", {}, {VK_ESCAPE, '1', 'C', 'V'}, {}},
  };
  for (const auto& row : rows) {
    PlayerKeys keys;
    InputState input;
    for (const int key : row.firstFrame) input.keys[key] = 1;
    // The answer is dropped: this call lets `keys` see what was already down. With "space held"
    // the second call then finds space old and must ask for no pause.
    TakePlayerCommands(input, keys);
    // Starts from no keys down, so a key of the first frame stays held only where the second list
    // repeats it.
    input = InputState{};
    for (const int key : row.secondFrame) input.keys[key] = 1;
    const PlayerCommands got = TakePlayerCommands(input, keys);
    EXPECT_EQ(got.togglePause, row.expected.togglePause) << row.name;
    EXPECT_EQ(got.trackStep, row.expected.trackStep) << row.name;
    EXPECT_EQ(got.volumeSteps, row.expected.volumeSteps) << row.name;
    EXPECT_EQ(got.toggleMute, row.expected.toggleMute) << row.name;
  }
}

TEST(PlayerKeys, AReleaseAndANewPressActAgain) {
  PlayerKeys keys;
  InputState input;
  input.keys[VK_SPACE] = 1;
  EXPECT_TRUE(TakePlayerCommands(input, keys).togglePause);
  input.keys[VK_SPACE] = 0;
  EXPECT_FALSE(TakePlayerCommands(input, keys).togglePause);
  input.keys[VK_SPACE] = 1;
  EXPECT_TRUE(TakePlayerCommands(input, keys).togglePause);
}

}  // namespace
