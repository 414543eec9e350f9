// The fault matrix's scripted show, run on the offline host in the working directory:
// 160 × 120 at 30 frames per second; a click on one row of the track menu at tick
// 660, then the mouse left alone (the info window slides in), Escape at tick 1800
// (30 s of show time, or earlier when asked) and the fade-out to its end.
#pragma once

#include <string>

namespace reliability {

struct ShowOutcome {
  bool started = false;       // the loading finished and the show ran
  bool ended = false;         // the program ended by itself (Escape and the fade-out)
  int exitCode = -1;          // what the program returned
  int selectedTrack = -1;     // the menu's selection just before Escape
  bool windowOpened = false;  // the info window began to slide in
  float lastTick = 0.0f;      // show time of the last frame
};

// The tick of the script's Escape: 30 s of show time.
inline constexpr float kScriptEscapeTick = 1800.0f;

// Runs the show with a click on `track` (0 to 9) and Escape at `escapeTick` (after
// the click). It stops 1200 ticks after the Escape at the latest.
ShowOutcome RunScriptedShow(int track, float escapeTick = kScriptEscapeTick);

// One line: "started 1 ended 1 exit 0 track 3 window 1 tick 2050.0".
std::string FormatOutcome(const ShowOutcome& outcome);

}  // namespace reliability
