// The whole show on the offline host with the demo content, and its loading. Run with
// LP_NUM_THREADS=2 for the figures of record; the goal is 60 frames per second at
// 1024 × 768 with the info window open, and loading under 1.5 times the time its
// pictures take to decode alone.
//
// BM_ShowFrame/W/H/open:0   whole frames one after another (Present keeps at most one
//                           frame in flight, as a swap chain of two buffers does),
//                           the info window hidden: from tick 720 (menu, logo and
//                           cursor drawn), the pointer nudged now and then so that the
//                           window never slides in. Counters: fps, and mainMs, the
//                           main thread's CPU time per frame: the show, the layer
//                           and the driver's work on that thread (vertex shading,
//                           binning). With GALLIUM_NOOP=1 the driver does nothing
//                           and mainMs is the show's and the layer's own time.
//                           otherMs: the CPU time of all other threads per frame,
//                           mostly the rasteriser's (and the audio callback's); near
//                           twice the frame time, two rasteriser threads are the bound.
// BM_ShowFrame/W/H/open:1   the same from tick 1200, the window fully open.
// BM_PixelFloor/W/H/open/shaded
//                           the pixel floor of BM_ShowFrame with the same W, H and
//                           open: frames of as many pixels as the show's frames draw
//                           over the same 240 frames (counter Mpix; shaded:0 the
//                           fragments written, shaded:1 the fragment shader's
//                           invocations, see CountFramePixels), every one of them a
//                           textured, blended full-screen quad's, on a device of its
//                           own. BM_ShowFrame's time over this one, at the same
//                           LP_NUM_THREADS, is the show's cost over the least its
//                           pixels take; compare medians of a run with
//                           --benchmark_repetitions and random interleaving.
// BM_LoadAll                loading on a fresh device in a fresh copy of the content,
//                           wall time (loading decodes pictures and parses the first
//                           module on worker threads meanwhile).
// BM_DecodePictures         the pictures loading reads, decoded from memory alone.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/loading.h"
#include "app/show.h"
#include "app/window_and_device.h"
#include "app/window_procedure.h"
#include "bench/cpu_time.h"
#include "bench/demo_content.h"
#include "bench/show/pixel_floor.h"
#include "platform/bass/bass_control.h"
#include "platform/d3dx8/image_decode.h"
#include "platform/host/offline_host.h"
#include "player/run_counter.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/capture_session.h"

namespace {

namespace fs = std::filesystem;

constexpr float kHiddenStart = 720.0f;  // menu, logo and cursor on screen, window closed
constexpr float kOpenStart = 1200.0f;   // the window has slid in and rests
constexpr int kNudgeFrames = 60;        // well under the 301 resting frames that open it
constexpr int kMeasuredFrames = 240;

using benchclock::ProcessMilliseconds;
using benchclock::ThreadMilliseconds;

using benchcontent::ContentCopy;

// One show started in a content copy at the given back-buffer size. With the mouse
// kept busy the pointer moves by one pixel every kNudgeFrames frames, in the lower
// middle of the screen (away from the menu, the logo and the window's place), so the
// info window never slides in; otherwise the mouse rests and the window opens.
class RunningShow {
 public:
  RunningShow(unsigned width, unsigned height, bool mouseBusy) : width_(width), height_(height), mouseBusy_(mouseBusy) {
    capture::SessionConfig config;
    config.width = width;
    config.height = height;
    session_ = std::make_unique<capture::Session>(config);
    started_ = session_->Start();
  }
  bool started() const { return started_; }
  // Runs frames until the next one is drawn at or after `tick`.
  bool RunTo(float tick) {
    while (session_->NextFrameTick() < tick) {
      if (!Step()) return false;
    }
    return true;
  }
  // One frame; Present keeps at most one frame in flight, as a swap chain does.
  bool Frame() { return Step(); }
  capture::Session& session() { return *session_; }

 private:
  bool Step() {
    if (mouseBusy_ && ++frames_ % kNudgeFrames == 0) {
      const int x = static_cast<int>(width_ * 3 / 8) + static_cast<int>(frames_ / kNudgeFrames % 2);
      session_->host().QueueEvent({host::EventKind::Motion, 0, x, static_cast<int>(height_ * 7 / 8)});
    }
    return session_->NextFrame();
  }

  ContentCopy content_;
  unsigned width_;
  unsigned height_;
  bool mouseBusy_;
  uint64_t frames_ = 0;
  std::unique_ptr<capture::Session> session_;
  bool started_ = false;
};

// fps, and the main thread's and all other threads' CPU milliseconds per frame, from
// the totals over the timed frames (the process's includes the main thread's).
void SetFrameCounters(benchmark::State& state, double mainThreadMs, double processMs) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["mainMs"] = mainThreadMs / frames;
  state.counters["otherMs"] = (processMs - mainThreadMs) / frames;
}

void BM_ShowFrame(benchmark::State& state) {
  const auto width = static_cast<unsigned>(state.range(0));
  const auto height = static_cast<unsigned>(state.range(1));
  const bool open = state.range(2) != 0;
  RunningShow show(width, height, !open);
  if (!show.started()) {
    state.SkipWithError("the show did not start from the demo content");
    return;
  }
  if (!show.RunTo(open ? kOpenStart : kHiddenStart)) {
    state.SkipWithError("the show ended before the measured stretch");
    return;
  }
  const InfoWindow& window = show.session().show().infoWindow;
  double mainThreadMs = 0.0;
  const double processBefore = ProcessMilliseconds();
  for (auto _ : state) {
    const double before = ThreadMilliseconds();
    const bool more = show.Frame();
    mainThreadMs += ThreadMilliseconds() - before;
    const bool hidden =
        window.open == 0 && window.opening == 0 && window.closing == 0 && window.closingFromOpening == 0;
    const bool measuredState = open ? window.open != 0 && window.opening == 0 : hidden;
    if (!more || !measuredState) {
      state.SkipWithError("the show left the state measured");
      return;
    }
  }
  glFinish();  // the last frame, inside the timing
  SetFrameCounters(state, mainThreadMs, ProcessMilliseconds() - processBefore);
}
BENCHMARK(BM_ShowFrame)
    ->ArgNames({"w", "h", "open"})
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->ArgsProduct({{800}, {600}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kMeasuredFrames);

// The pixels a stretch of the show draws, per frame, counted two ways around each of
// the frames BM_ShowFrame measures, in a show of its own (the offline show is the same
// every run):
//   written  the fragments that pass the depth test (all of them where it is off): an
//            occlusion query; the least pixel work the frames could be;
//   shaded   the fragment shader's invocations as the driver counts them (llvmpipe runs
//            the shader on whole 4 × 4 blocks, partly covered or failing the depth test
//            too): a pipeline statistics query where the driver has one; the most.
struct FramePixelCounts {
  uint64_t written = 0;
  uint64_t shaded = 0;
};

// Zero counts if the show does not get to the stretch; shaded zero without pipeline
// statistics.
FramePixelCounts CountFramePixels(unsigned width, unsigned height, bool open) {
  RunningShow show(width, height, !open);
  if (!show.started() || !show.RunTo(open ? kOpenStart : kHiddenStart)) return {};
  const bool statistics = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
  GLuint queries[2] = {0, 0};
  glGenQueries(2, queries);
  FramePixelCounts total;
  bool more = true;
  for (int i = 0; i < kMeasuredFrames && more; ++i) {
    glBeginQuery(GL_SAMPLES_PASSED, queries[0]);
    if (statistics) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries[1]);
    more = show.Frame();
    if (statistics) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 written = 0;
    GLuint64 shaded = 0;
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &written);
    if (statistics) glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &shaded);
    total.written += written;
    total.shaded += shaded;
  }
  glDeleteQueries(2, queries);
  if (!more) return {};
  return {total.written / kMeasuredFrames, total.shaded / kMeasuredFrames};
}

// Counted once per size and state for the whole run.
const FramePixelCounts& FramePixels(unsigned width, unsigned height, bool open) {
  static std::map<std::tuple<unsigned, unsigned, bool>, FramePixelCounts> counted;
  const auto key = std::make_tuple(width, height, open);
  const auto found = counted.find(key);
  if (found != counted.end()) return found->second;
  return counted[key] = CountFramePixels(width, height, open);
}

void BM_PixelFloor(benchmark::State& state) {
  const auto width = static_cast<unsigned>(state.range(0));
  const auto height = static_cast<unsigned>(state.range(1));
  const FramePixelCounts& counts = FramePixels(width, height, state.range(2) != 0);
  const uint64_t pixels = state.range(3) != 0 ? counts.shaded : counts.written;
  if (pixels == 0) {
    state.SkipWithError("the show's pixels could not be counted");
    return;
  }
  benchfloor::PixelFloor floor(width, height);
  if (!floor.ready()) {
    state.SkipWithError("no headless device for the floor");
    return;
  }
  floor.Frame(pixels);  // its program made before the timing, as the show's are
  glFinish();
  double mainThreadMs = 0.0;
  const double processBefore = ProcessMilliseconds();
  for (auto _ : state) {
    const double before = ThreadMilliseconds();
    floor.Frame(pixels);
    mainThreadMs += ThreadMilliseconds() - before;
  }
  glFinish();  // the last frame, inside the timing
  SetFrameCounters(state, mainThreadMs, ProcessMilliseconds() - processBefore);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["Mpix"] = static_cast<double>(pixels) * 1e-6;
  state.counters["MpixPerS"] =
      benchmark::Counter(static_cast<double>(pixels) * 1e-6 * frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PixelFloor)
    ->ArgNames({"w", "h", "open", "shaded"})
    ->ArgsProduct({{1024}, {768}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kMeasuredFrames);

// The window, the device and the audio made as the program makes them; loading is what
// is measured.
class DeviceReady {
 public:
  DeviceReady() : show_(std::make_unique<Show>()) {
    host::SetCurrentHost(&host_);
    win32::ResetState();
    BindInputState(&show_->input);
    show_->display.width = 1024;
    show_->display.height = 768;
    show_->display.windowed = true;
    ready_ = CreateWindowAndDevice(nullptr, *show_) == 1 && show_->device != nullptr;
  }
  ~DeviceReady() {
    show_.reset();
    bass::Shutdown();
    win32::ResetState();
    host::SetCurrentHost(nullptr);
  }
  DeviceReady(const DeviceReady&) = delete;
  DeviceReady& operator=(const DeviceReady&) = delete;

  bool ready() const { return ready_; }
  Show& show() { return *show_; }

 private:
  host::OfflineHost host_;
  std::unique_ptr<Show> show_;
  bool ready_ = false;
};

void BM_LoadAll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto content = std::make_unique<ContentCopy>();
    auto device = std::make_unique<DeviceReady>();
    if (!device->ready()) {
      state.SkipWithError("no device");
      return;
    }
    glFinish();
    state.ResumeTiming();
    LoadAll(device->show());
    glFinish();
    state.PauseTiming();
    device.reset();
    content.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

bool IsPicture(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".jpg" || extension == ".bmp" || extension == ".tga";
}

// Every picture of the content set that loading reads, each once: all but the setup
// dialog's picture and the start cover the run counter does not choose.
std::vector<std::vector<uint8_t>> PicturesLoadingReads() {
  ContentCopy content;
  std::string chosenCover = ChooseStartCover(ReadRunCounter());
  std::replace(chosenCover.begin(), chosenCover.end(), '\\', '/');
  const std::string otherCover =
      chosenCover == "!textures/vinyxc.jpg" ? "!textures/vinyxc2.jpg" : "!textures/vinyxc.jpg";
  std::vector<std::vector<uint8_t>> pictures;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::current_path())) {
    if (!entry.is_regular_file() || !IsPicture(entry.path())) continue;
    const std::string relative = fs::relative(entry.path()).generic_string();
    if (relative == "!textures/setup.bmp" || relative == otherCover) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return pictures;
}

void BM_DecodePictures(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> pictures = PicturesLoadingReads();
  size_t pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const std::vector<uint8_t>& bytes : pictures) {
      const auto decoded = d3dximage::DecodeImage(bytes.data(), bytes.size());
      if (!decoded) {
        state.SkipWithError("a picture of the content set does not decode");
        return;
      }
      pixels += decoded->image.pixels.size();
      benchmark::DoNotOptimize(decoded->image.pixels.data());
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures.size());
  state.counters["megapixels"] = static_cast<double>(pixels) * 1e-6;
}
BENCHMARK(BM_DecodePictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
