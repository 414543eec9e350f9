#include "tests/reliability/scripted_show.h"

#include <cstdio>

#include "tools/capture/capture_session.h"

namespace reliability {
namespace {

// The faults are in the files, not the pixels: a small screen keeps the rasteriser's
// share of each case small. The frame rate stays at 30, since the cursor counts
// frames before the window slides in.
constexpr unsigned kWidth = 160;
constexpr unsigned kHeight = 120;
constexpr unsigned kFps = 30;
constexpr float kClickTick = 660.0f;  // the menu takes clicks from tick 600
constexpr float kGiveUpAfterEscape = 1200.0f;  // the 250-tick fade-out, with room

// Queues the script's events due before the next frame; `step` counts those done.
void QueueDueInput(capture::Session& session, int track, float escapeTick, int& step) {
  const float tick = session.NextFrameTick();
  host::OfflineHost& host = session.host();
  const TrackMenu::Row& row = session.show().trackMenu.rows[track];
  const int x = (row.left + row.right) / 2;
  const int y = (row.top + row.bottom) / 2;
  if (step == 0 && tick >= kClickTick) {
    host.QueueEvent({host::EventKind::Motion, 0, x, y});
    host.QueueEvent({host::EventKind::ButtonDown, 0, x, y});
    ++step;
  } else if (step == 1 && tick >= kClickTick + 4.0f) {
    host.QueueEvent({host::EventKind::ButtonUp, 0, x, y});
    ++step;
  } else if (step == 2 && tick >= escapeTick) {
    host.QueueEvent({host::EventKind::KeyDown, 0x1B, 0, 0});
    ++step;
  }
}

}  // namespace

ShowOutcome RunScriptedShow(int track, float escapeTick) {
  ShowOutcome outcome;
  capture::SessionConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.fps = kFps;
  capture::Session session(std::move(config));
  if (!session.Start()) {
    outcome.exitCode = session.ExitCode();
    return outcome;
  }
  outcome.started = true;
  int step = 0;
  while (session.NextFrameTick() < escapeTick + kGiveUpAfterEscape) {
    QueueDueInput(session, track, escapeTick, step);
    if (!session.NextFrame()) break;
    if (session.show().infoWindow.opening != 0 || session.show().infoWindow.open != 0) outcome.windowOpened = true;
    if (!session.InFadeOut() && !session.Ended()) outcome.selectedTrack = session.show().trackMenu.selectedIndex;
    outcome.lastTick = session.FrameTick();
  }
  outcome.ended = session.Ended();
  outcome.exitCode = session.ExitCode();
  return outcome;
}

std::string FormatOutcome(const ShowOutcome& outcome) {
  char line[160];
  std::snprintf(line, sizeof line, "started %d ended %d exit %d track %d window %d tick %.1f", outcome.started ? 1 : 0,
                outcome.ended ? 1 : 0, outcome.exitCode, outcome.selectedTrack, outcome.windowOpened ? 1 : 0,
                static_cast<double>(outcome.lastTick));
  return line;
}

}  // namespace reliability
