// What the window procedure records of the keyboard and mouse.
#pragma once

#include <cstdint>

struct InputState {
  int32_t keys[256] = {};   // entry k is 1 between key-down and key-up of virtual key k
  int32_t leftButton = 0;   // 1 between left-button-down and left-button-up
};
