// The whole show at 1024 × 768 on the offline host with the demo content, frames
// finished (glFinish) as a swap would: with the info window hidden (ticks 720 to
// 990, cursor and menu drawn) and with it open (from tick 1200). Run with
// LP_NUM_THREADS=2 for the figures of record; the goal is 60 frames per second with
// the window open.
//
// BM_ShowFrame/hidden, BM_ShowFrame/open   whole frames: frames per second.
// BM_InfoWindowUpdate                       the open window's update alone.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/show.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/capture_session.h"

namespace {

// One show started in a copy of the demo content (the program writes its run
// counter and log into the working directory).
class RunningShow {
 public:
  RunningShow() : cwd_(CopyData(dir_)) {
    capture::SessionConfig config;
    session_ = std::make_unique<capture::Session>(config);
    started_ = session_->Start();
  }
  bool started() const { return started_; }
  // Runs frames until the next one is drawn at or after `tick`.
  bool RunTo(float tick) {
    while (session_->NextFrameTick() < tick) {
      if (!session_->NextFrame()) return false;
    }
    return true;
  }
  bool Frame() {
    const bool more = session_->NextFrame();
    glFinish();
    return more;
  }
  capture::Session& session() { return *session_; }

 private:
  static const std::filesystem::path& CopyData(const testsupport::TempDir& dir) {
    std::filesystem::copy(std::filesystem::path(SCN_DEMO_DATA_DIR), dir.path(),
                          std::filesystem::copy_options::recursive);
    return dir.path();
  }

  testsupport::TempDir dir_;
  testsupport::ScopedWorkingDirectory cwd_;
  std::unique_ptr<capture::Session> session_;
  bool started_ = false;
};

void BM_ShowFrame(benchmark::State& state) {
  const bool open = state.range(0) != 0;
  RunningShow show;
  if (!show.started() || !show.RunTo(open ? 1200.0f : 720.0f)) {
    state.SkipWithError("the show did not start from the demo content");
    return;
  }
  InfoWindow& window = show.session().show().infoWindow;
  if ((window.open != 0) != open) {
    state.SkipWithError("the info window is not in the state measured");
    return;
  }
  for (auto _ : state) {
    if (!show.Frame()) break;
    if (!open && show.session().FrameTick() > 990.0f) {
      state.PauseTiming();
      show.RunTo(720.0f);  // the clock only goes on: the hidden stretch is spent
      state.ResumeTiming();
    }
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowFrame)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);

void BM_InfoWindowUpdate(benchmark::State& state) {
  RunningShow show;
  if (!show.started() || !show.RunTo(1200.0f)) {
    state.SkipWithError("the show did not start from the demo content");
    return;
  }
  Show& s = show.session().show();
  for (auto _ : state) {
    s.device->BeginScene();
    s.infoWindow.Update();
    s.device->EndScene();
    glFinish();
  }
}
BENCHMARK(BM_InfoWindowUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);

}  // namespace
