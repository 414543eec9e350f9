// The open info window's update alone, in the whole show at 1024 × 768 on the offline
// host with the demo content (from tick 1200), finished with glFinish. Run with
// LP_NUM_THREADS=2 for the figures of record. Whole frames, with the window hidden and
// open at two sizes, are measured by bench/show.
//
// BM_InfoWindowUpdate   the open window's update alone.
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
