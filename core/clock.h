// The time base of the show: ticks (60 per second) from the millisecond timer.
#pragma once

#include <cstdint>

// A duration of `ms` milliseconds (an unsigned 32-bit difference of two timer readings,
// so the timer's wrap is harmless) in ticks: ms converted exactly, times 0.06f.
float TicksFromMilliseconds(uint32_t ms);

// The global clock: ticks since the end of loading. `ticks` is 0.0 until the first Update.
struct FrameClock {
  uint32_t start = 0;  // timer reading at Start
  uint32_t now = 0;    // timer reading at the last Update
  float ticks = 0.0f;

  void Start();
  void Update();
};

// Times one thing on its own. Update before any Start measures from start = 0.
class Stopwatch {
 public:
  virtual ~Stopwatch() = default;

  void Start();   // elapsedTicks = 0; start = now of the timer; `now` left as it was
  void Update();  // now = timer; elapsedTicks = (now − start) in ticks

  uint32_t start = 0;
  uint32_t now = 0;
  float elapsedTicks = 0.0f;
};
