// The number keys that pick a camera of the main scene: while the key n (1 to
// kCameraKeyCount) is held the scene is drawn through its camera n, or through its
// last camera when it has fewer.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCameraKeyCount = 6;
