// Where the info window's content puts things, in design units of its 412 × 412
// content (× sx, sy on screen): the spectrum bars and the picture show's places.
// The demo content generator lays its pictures out against these numbers.
#pragma once

#include <cstdint>

namespace overlay {

struct DesignRect {
  float x, y, width, height;
};

// The bars: bar i runs from x = kBarPitch·i·sx + kContentMargin, kBarWidth·sx wide;
// it stands on y = kBarFootY·sy + kContentMargin and its held peak rises from
// y = kBarStubTopY·sy + kContentMargin upwards, in pixels.
inline constexpr uint32_t kBarCount = 100;
inline constexpr float kBarPitch = 4.0f;
inline constexpr float kBarWidth = 3.0f;
inline constexpr float kBarStubTopY = 365.0f;
inline constexpr float kBarFootY = 370.0f;
inline constexpr float kContentMargin = 20.0f;  // pixels, not design units

// The picture show's places. Each picture is shown whole in its place, its first
// row at the top.
inline constexpr DesignRect kAuthorsPlace = {15.0f, 10.0f, 256.0f, 128.0f};
inline constexpr DesignRect kGreetingsPlace = {60.0f, 280.0f, 256.0f, 128.0f};
inline constexpr DesignRect kTitlePlace = kAuthorsPlace;
inline constexpr DesignRect kPulsePlace = {90.0f, 90.0f, 256.0f, 256.0f};

}  // namespace overlay
