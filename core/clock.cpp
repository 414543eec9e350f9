#include "core/clock.h"

#include "platform/win32/win32.h"

float TicksFromMilliseconds(uint32_t ms) {
  // Exactly as the original: the unsigned count converted to float, then one
  // single-precision multiply.
  return static_cast<float>(ms) * 0.06f;
}

void FrameClock::Start() { start = timeGetTime(); }

void FrameClock::Update() {
  now = timeGetTime();
  ticks = TicksFromMilliseconds(now - start);
}

void Stopwatch::Start() {
  elapsedTicks = 0.0f;
  start = timeGetTime();
}

void Stopwatch::Update() {
  now = timeGetTime();
  elapsedTicks = TicksFromMilliseconds(now - start);
}
