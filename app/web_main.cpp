// The music disk in a web page: the show on the web host, driven by the browser's
// frame loop. The page's setup form takes the dialog's place; its OK starts the show
// and the sound, Cancel ends on a quiet page, Escape ends the show with the end cover
// and its fade, after which the page offers to start again. The page's query (see
// app/web_query.h) can start without the form, run a virtual clock to a chosen frame
// and keep the sound for the page to give back.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/data_folder.h"
#include "app/program.h"
#include "app/setup_dialog_resources.h"
#include "app/user_settings.h"
#include "app/web_page.h"
#include "app/web_query.h"
#include "core/clock.h"
#include "platform/bass/bass_control.h"
#include "platform/crt/crt.h"
#include "platform/host/web_host.h"
#include "platform/win32/win32.h"

namespace {

constexpr const char* kDataFolder = "/data";  // where the page's data file is unpacked
constexpr unsigned kCaptureFps = 60;          // the virtual clock's frames per second of show time
constexpr double kCaptureBudgetMs = 40.0;     // frames drawn per browser frame while capturing

class WebRun {
 public:
  explicit WebRun(const PageQuery& query) : query_(query) {
    host::WebHost::Options options;
    options.virtualClock = query.captureTick.has_value();
    options.keepFrame = query.captureTick.has_value();
    options.recordAudio = query.record;
    options.requested = {query.width, query.height, 60, 32, false};
    host_ = std::make_unique<host::WebHost>(options);
    host::SetCurrentHost(host_.get());
  }

  // A fresh program and its setup: the form, or at once its defaults (?auto).
  void OfferSetup() {
    program_ = std::make_unique<Program>();
    program_->KeepSettingsIn(UserSettingsPath());
    choices_ = SetupChoices{};
    choices_.preselected = program_->LastChoices();
    if (query_.width > 0) {
      choices_.preselected.modeText = std::to_string(query_.width) + "x" + std::to_string(query_.height) + "x32";
    }
    if (!ReadSetupChoices(choices_)) {
      Fail("Direct3D 8 cannot be created to list the canvas's modes");
      return;
    }
    if (query_.autoStart) {
      SetupAnswers defaults;
      defaults.mode = PreselectedMode(choices_);
      defaults.deviceEntry = choices_.hardwareVertexProcessing ? kTransformAndLightingEntry : 0;
      defaults.tripleBuffering = choices_.preselected.tripleBuffering;
      defaults.windowed = choices_.preselected.windowed;
      Accept(defaults);
      return;
    }
    web_page::ShowForm(choices_, crt::ResolveDataPath(kSetupPictureFile));
    web_page::SetState("form");
  }

  void Accept(const SetupAnswers& answers) {
    if (phase_ != Phase::Idle || program_ == nullptr) return;
    if (!AcceptSetupAnswers(choices_, answers, settings_, &chosen_)) return;  // no mode: the form stays
    phase_ = Phase::LoadSoon;
    web_page::SetState("loading");
  }

  void Cancel() {
    if (phase_ != Phase::Idle || program_ == nullptr) return;
    program_.reset();
    web_page::SetState("cancelled");
  }

  // One callback of the browser's frame loop.
  void Iterate() {
    switch (phase_) {
      case Phase::Idle:
        return;
      case Phase::LoadSoon:  // one frame for the page to show that loading has begun
        phase_ = Phase::Load;
        return;
      case Phase::Load:
        Load();
        return;
      case Phase::Running:
      case Phase::FadingOut:
        RunFrames();
        return;
    }
  }

 private:
  enum class Phase { Idle, LoadSoon, Load, Running, FadingOut };

  void Load() {
    frames_ = 0;
    const Program::StartResult started = program_->StartChosen(nullptr, settings_, chosen_);
    web_page::StoreKeptFiles();  // the run counter and the choices, written by the start
    if (started != Program::StartResult::Running) {
      phase_ = Phase::Idle;
      web_page::SetState("failed");  // the program has said why
      return;
    }
    phase_ = Phase::Running;
    web_page::SetState("show");
  }

  void RunFrames() {
    if (!query_.captureTick) {
      RunFrame();
      return;
    }
    const double started = emscripten_get_now();
    while ((phase_ == Phase::Running || phase_ == Phase::FadingOut) && emscripten_get_now() - started < kCaptureBudgetMs) {
      RunFrame();
    }
  }

  static uint32_t CaptureMilliseconds(uint64_t frame) {
    return static_cast<uint32_t>((frame * 1000u + kCaptureFps / 2) / kCaptureFps);
  }

  // The show tick of the frame about to be drawn, as the capture tool counts it on a
  // virtual clock; the frame clock's reading (on through the fade-out) on the real one.
  float NextTick() {
    const Show& show = program_->show();
    if (query_.captureTick) return TicksFromMilliseconds(CaptureMilliseconds(frames_));
    if (phase_ == Phase::Running) return show.clock.ticks;
    return TicksFromMilliseconds(host_->Milliseconds() - show.clock.start);
  }

  void RunFrame() {
    const float tick = NextTick();
    if (query_.captureTick) {
      host_->Advance(CaptureMilliseconds(frames_ + 1) - CaptureMilliseconds(frames_));
    } else {
      host_->FeedAudio();
    }
    const Program::Pass pass = phase_ == Phase::Running ? program_->RunLoopPass() : program_->FadeOutPass();
    ++frames_;
    web_page::FramePresented(frames_, tick);
    if (query_.captureTick && tick >= *query_.captureTick) {
      Capture();
      return;
    }
    switch (pass) {
      case Program::Pass::Continue:
        return;
      case Program::Pass::Escape:
        program_->BeginFadeOut();
        phase_ = Phase::FadingOut;
        return;
      case Program::Pass::Quit:
        End();
        return;
      case Program::Pass::Done:
        program_->Finish();
        End();
        return;
    }
  }

  // The frame stays on the canvas; the loop stops.
  void Capture() {
    phase_ = Phase::Idle;
    emscripten_cancel_main_loop();
    web_page::SetState("captured");
  }

  void End() {
    web_page::StoreKeptFiles();  // the volume, changed during the show
    program_.reset();
    bass::Shutdown();  // the audio layer is opened once per run
    win32::ResetState();
    host_->CloseWindow();
    phase_ = Phase::Idle;
    web_page::SetState("ended");
  }

  void Fail(const char* why) {
    std::fprintf(stderr, "scenotron: %s\n", why);
    host_->ShowMessage("Error !!!!!!", why);
    program_.reset();
    web_page::SetState("failed");
  }

  PageQuery query_;
  std::unique_ptr<host::WebHost> host_;
  std::unique_ptr<Program> program_;
  SetupChoices choices_;
  DisplaySettings settings_;
  SetupPreselection chosen_;
  Phase phase_ = Phase::Idle;
  uint64_t frames_ = 0;
};

WebRun* g_run = nullptr;

void Iterate() { g_run->Iterate(); }

}  // namespace

// The page's form and its "Start again" button.
extern "C" {

EMSCRIPTEN_KEEPALIVE void scenotron_setup_ok(int mode, int deviceEntry, int tripleBuffering, int windowed) {
  if (g_run == nullptr) return;
  SetupAnswers answers;
  answers.modeListed = mode >= 0;
  answers.mode = mode >= 0 ? static_cast<size_t>(mode) : 0;
  answers.deviceEntry = deviceEntry;
  answers.tripleBuffering = tripleBuffering != 0;
  answers.windowed = windowed != 0;
  g_run->Accept(answers);
}

EMSCRIPTEN_KEEPALIVE void scenotron_setup_cancel() {
  if (g_run != nullptr) g_run->Cancel();
}

EMSCRIPTEN_KEEPALIVE void scenotron_start_again() {
  if (g_run != nullptr) g_run->OfferSetup();
}

}  // extern "C"

int main() {
  std::error_code failure;
  std::filesystem::current_path(kDataFolder, failure);
  if (failure || !data_folder::HoldsDataFiles()) {
    data_folder::ReportNoDataFiles("scenotron");
    web_page::SetState("failed");
    return 1;
  }
  std::vector<std::string> problems;
  const PageQuery query = ParsePageQuery(web_page::Query(), problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "scenotron: %s\n", problem.c_str());

  static WebRun run(query);
  g_run = &run;
  web_page::KeepFile(std::filesystem::absolute("srnd.rnd").string());
  const std::filesystem::path settings = UserSettingsPath();
  if (!settings.empty()) web_page::KeepFile(settings.string());
  run.OfferSetup();
  emscripten_set_main_loop(Iterate, 0, 0);
  return 0;
}
