// reliability_soak [--hours H] [--fps N] DATA_DIR: a long run of the show on the
// offline host, in a fresh copy of DATA_DIR, 320 × 240, no pictures written. In rounds
// of 15 minutes of show time: a click every 30 seconds on each of the ten rows, then
// ten minutes left alone, in which the tracks end and advance by themselves (and the
// info window opens). Escape at the end. Reports the resident memory after the first
// minute and at the end; exits 1 when it grew by 2 MB or more or the show did not end
// with 0. In the sanitizer build the leak report at exit covers the whole run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/capture/capture_session.h"

namespace fs = std::filesystem;

namespace {

constexpr float kTicksPerSecond = 60.0f;
constexpr float kClickSpacing = 30.0f * kTicksPerSecond;
constexpr float kRoundLength = 15.0f * 60.0f * kTicksPerSecond;
constexpr float kFirstClick = 660.0f;  // the menu takes clicks from tick 600
constexpr int kRows = 10;
constexpr double kGrowthLimitMb = 2.0;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The row clicked at or after `tick`, or -1: clicks at kFirstClick + k × 30 s for the
// first ten k of every round.
int DueClick(float tick, int& clicksDone) {
  const float next = kFirstClick + static_cast<float>(clicksDone / kRows) * kRoundLength +
                     static_cast<float>(clicksDone % kRows) * kClickSpacing;
  if (tick < next) return -1;
  return clicksDone++ % kRows;
}

struct SoakFigures {
  double firstMinuteMb = 0.0;
  double endMb = 0.0;
  int clicks = 0;
  int advances = 0;
  uint64_t frames = 0;
  int exitCode = -1;
};

SoakFigures Soak(float endTick, unsigned fps) {
  capture::SessionConfig config;
  config.width = 320;
  config.height = 240;
  config.fps = fps;
  capture::Session session(std::move(config));
  SoakFigures figures;
  if (!session.Start()) return figures;
  host::OfflineHost& host = session.host();
  int selected = session.show().trackMenu.selectedIndex;
  int clickedRow = -1;  // a click's row until the menu has taken it
  int clicksDone = 0;
  bool buttonDown = false;
  bool escaped = false;
  while (true) {
    const float tick = session.NextFrameTick();
    const TrackMenu& menu = session.show().trackMenu;
    if (buttonDown) {
      host.QueueEvent({host::EventKind::ButtonUp, 0, 0, 0});
      buttonDown = false;
    } else if (const int row = tick < endTick ? DueClick(tick, clicksDone) : -1; row >= 0) {
      const TrackMenu::Row& r = menu.rows[row];
      host.QueueEvent({host::EventKind::Motion, 0, (r.left + r.right) / 2, (r.top + r.bottom) / 2});
      host.QueueEvent({host::EventKind::ButtonDown, 0, (r.left + r.right) / 2, (r.top + r.bottom) / 2});
      buttonDown = true;
      clickedRow = row;
      ++figures.clicks;
    }
    if (!escaped && tick >= endTick) {
      figures.endMb = ResidentMb();
      host.QueueEvent({host::EventKind::KeyDown, 0x1B, 0, 0});
      escaped = true;
    }
    if (!session.NextFrame()) break;
    if (figures.firstMinuteMb == 0.0 && session.FrameTick() >= 60.0f * kTicksPerSecond) figures.firstMinuteMb = ResidentMb();
    // A change of selection that no click asked for is an automatic advance.
    const int now = session.show().trackMenu.selectedIndex;
    if (now == clickedRow) {
      clickedRow = -1;
    } else if (now != selected) {
      ++figures.advances;
    }
    selected = now;
  }
  figures.frames = session.FramesRun();
  figures.exitCode = session.Ended() ? session.ExitCode() : -1;
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  double hours = 2.0;
  unsigned fps = 20;
  std::string data;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
      hours = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc) {
      fps = static_cast<unsigned>(std::atoi(argv[++i]));
    } else {
      data = argv[i];
    }
  }
  if (data.empty() || !(hours > 0.0) || fps < 1 || fps > 240) {
    std::fprintf(stderr, "usage: reliability_soak [--hours H] [--fps N] DATA_DIR\n");
    return 2;
  }
  char scratch[] = "/tmp/scenotron-soak-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 2;
  fs::copy(data, scratch, fs::copy_options::recursive);
  fs::current_path(scratch);

  const auto started = std::chrono::steady_clock::now();
  const SoakFigures figures = Soak(static_cast<float>(hours * 3600.0) * kTicksPerSecond, fps);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  fs::current_path("/");
  fs::remove_all(scratch);

  const double growth = figures.endMb - figures.firstMinuteMb;
  std::printf("soak: %.2f h of show time at %u fps, %llu frames in %.0f s; %d clicks, %d automatic advances\n", hours,
              fps, static_cast<unsigned long long>(figures.frames), seconds, figures.clicks, figures.advances);
  std::printf("soak: resident %.2f MB after the first minute, %.2f MB at the end: growth %.2f MB; exit code %d\n",
              figures.firstMinuteMb, figures.endMb, growth, figures.exitCode);
  return figures.exitCode == 0 && growth < kGrowthLimitMb ? 0 : 1;
}
