// The capture tool's paths on the whole show at 1024 × 768, 60 frames per second of show
// time, each repetition a fresh show over the same stretch (ticks 60 to 360):
//
// BM_Capture/shown      frames drawn and presented, nothing read back.
// BM_Capture/readBack   every frame read back right after its Present, nothing
//                       written: the floor the writing paths are measured against.
// BM_Capture/frames     every frame read one frame late and written as a PNG on the
//                       writer's threads (what --frames does), all files written
//                       before the clock stops.
// BM_Capture/video      every frame piped to ffmpeg (libx264) as --video does, the
//                       silent video finished before the clock stops; the sound's
//                       muxing at the end is left out (seconds for a whole disk).
//
// Counters: fps; cpuMsPerFrame, the CPU time of every thread and of ffmpeg per frame
// (what the machine must give, however loaded it is); and load, the one-minute load
// average when the repetition began (the machine is shared: compare fps with
// readBack's in the same run, with --benchmark_enable_random_interleaving). A whole
// disk of about 47 minutes is 169,200 frames: at the video's fps it takes
// 169,200 / fps seconds.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/demo_content.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/frame_writer.h"
#include "tools/capture/lagged_reader.h"
#include "tools/capture/video_encoder.h"

namespace {

constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;
constexpr float kStartTick = 60.0f;
constexpr int kStretchFrames = 300;

enum class Mode { kShown, kReadBack, kFrames, kVideo };

double LoadAverage() {
  double load = 0.0;
  if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(file, "%lf", &load) != 1) load = 0.0;
    std::fclose(file);
  }
  return load;
}

// CPU milliseconds of this process and of its children reaped so far (ffmpeg).
double CpuMilliseconds() {
  double total = 0.0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    total += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
  }
  return total;
}

std::string PictureName(const testsupport::TempDir& dir, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06d.png", frame);
  return (dir.path() / name).string();
}

// Runs kStretchFrames frames in `mode`; false (with the reason in `error`) when a step failed.
bool RunStretch(capture::Session& session, Mode mode, const testsupport::TempDir& out, std::string& error) {
  capture::VideoEncoder encoder;
  if (mode == Mode::kVideo) {
    const std::string ffmpeg = capture::FindFfmpeg();
    if (ffmpeg.empty() || !encoder.Open(ffmpeg, (out.path() / "silent.mp4").string(), kWidth, kHeight, 60)) {
      error = "ffmpeg could not be started";
      return false;
    }
  }
  capture::FrameWriter writer(kWidth, kHeight, mode == Mode::kVideo ? &encoder : nullptr,
                              capture::FrameWriter::DefaultPngThreads());
  capture::LaggedReader reader(session, writer);
  std::vector<uint32_t> frame;
  for (int i = 0; i < kStretchFrames; ++i) {
    if (!session.NextFrame()) {
      error = "the show ended during the stretch";
      return false;
    }
    bool read = true;
    switch (mode) {
      case Mode::kShown:
        break;
      case Mode::kReadBack:
        read = session.ReadFrame(frame);
        break;
      case Mode::kFrames:
        read = reader.FrameShown({PictureName(out, i)}, false);
        break;
      case Mode::kVideo:
        read = reader.FrameShown({}, true);
        break;
    }
    if (!read) {
      error = "a frame could not be read back";
      return false;
    }
  }
  if (!reader.Flush() || !writer.Finish()) {
    error = "a frame could not be written";
    return false;
  }
  if (mode == Mode::kVideo && !encoder.FinishPictures()) {
    error = "ffmpeg could not write the video";
    return false;
  }
  return true;
}

void BM_Capture(benchmark::State& state, Mode mode) {
  const double load = LoadAverage();
  benchcontent::ContentCopy content;
  capture::SessionConfig config;
  config.width = kWidth;
  config.height = kHeight;
  capture::Session session(config);
  if (!session.Start()) {
    state.SkipWithError("the show did not start from the demo content");
    return;
  }
  while (session.NextFrameTick() < kStartTick) {
    if (!session.NextFrame()) {
      state.SkipWithError("the show ended before the measured stretch");
      return;
    }
  }
  testsupport::TempDir out;
  std::string error;
  double seconds = 0.0;
  double cpuMs = 0.0;
  for (auto _ : state) {
    const double cpuBefore = CpuMilliseconds();
    const auto started = std::chrono::steady_clock::now();
    if (!RunStretch(session, mode, out, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(seconds);
    cpuMs = CpuMilliseconds() - cpuBefore;
  }
  state.counters["fps"] = kStretchFrames / seconds;
  state.counters["cpuMsPerFrame"] = cpuMs / kStretchFrames;
  state.counters["load"] = load;
}

void Configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_Capture, shown, Mode::kShown)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Capture, readBack, Mode::kReadBack)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Capture, frames, Mode::kFrames)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Capture, video, Mode::kVideo)->Apply(Configure);
