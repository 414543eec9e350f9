#include "tools/capture/capture_session.h"

#include <cstdio>

#include "core/clock.h"
#include "platform/crt/crt.h"
#include "platform/bass/bass_control.h"
#include "platform/d3d8/d3d8.h"

namespace capture {
namespace {

uint32_t FrameMilliseconds(uint64_t frame, unsigned fps) {  // show time of a frame, rounded
  return static_cast<uint32_t>((frame * 1000u + fps / 2) / fps);
}

}  // namespace

float TickOfFrame(uint64_t frame, unsigned fps) { return TicksFromMilliseconds(FrameMilliseconds(frame, fps)); }

uint64_t FirstFrameAtOrAfter(float tick, unsigned fps) {
  // Frame ticks grow with the frame: search between a frame before and one at or after.
  uint64_t low = 0;
  uint64_t high = 1;
  while (TickOfFrame(high, fps) < tick) high *= 2;
  while (low < high) {
    const uint64_t middle = low + (high - low) / 2;
    if (TickOfFrame(middle, fps) < tick) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

Session::Session(SessionConfig config) : config_(std::move(config)) {
  host::OfflineHost::Options options;
  options.audioAvailable = config_.audioAvailable;
  host_ = std::make_unique<host::OfflineHost>(options);
  host_->KeepRenderedAudio(config_.keepAudio);
  host::SetCurrentHost(host_.get());
  win32::ResetState();
  // Each run starts with the generator a new process has: the emitters take their
  // first numbers from it before the run counter seeds it.
  crt::srand(crt::kRandStartState);
  program_ = std::make_unique<Program>();
}

Session::~Session() {
  program_.reset();
  bass::Shutdown();  // the audio layer is opened once per run: close it for the next
  win32::ResetState();
  host::SetCurrentHost(nullptr);
}

bool Session::Start() {
  DisplaySettings settings;
  settings.width = config_.width;
  settings.height = config_.height;
  settings.windowed = true;
  if (program_->StartWith(nullptr, settings) != Program::StartResult::Running) {
    phase_ = Phase::Ended;
    exitCode_ = 1;
    return false;
  }
  phase_ = Phase::Running;
  return true;
}

float Session::FrameTick() const { return framesRun_ == 0 ? 0.0f : TickOfFrame(framesRun_ - 1, config_.fps); }

float Session::NextFrameTick() const { return TickOfFrame(framesRun_, config_.fps); }

void Session::ApplyDueEvents(float tick) {
  while (nextEvent_ < config_.script.size() && config_.script[nextEvent_].tick <= tick) {
    const host::InputEvent& event = config_.script[nextEvent_].event;
    if (event.kind == host::EventKind::ButtonDown || event.kind == host::EventKind::ButtonUp) {
      // A click happens where the pointer is: move it there first.
      host_->QueueEvent({host::EventKind::Motion, 0, event.x, event.y});
    }
    host_->QueueEvent(event);
    ++nextEvent_;
  }
}

bool Session::NextFrame(bool draw) {
  if (phase_ != Phase::Running && phase_ != Phase::FadingOut) return false;
  ApplyDueEvents(NextFrameTick());
  // The clock reading at the end of frame k is the show time of frame k + 1, so that
  // frame k + 1 is drawn at exactly its own time.
  host_->Advance(FrameMilliseconds(framesRun_ + 1, config_.fps) - FrameMilliseconds(framesRun_, config_.fps));
  if (IDirect3DDevice8* device = show().device) device->SkipDrawing(!draw);
  const Program::Pass pass = phase_ == Phase::Running ? program_->RunLoopPass() : program_->FadeOutPass();
  ++framesRun_;
  switch (pass) {
    case Program::Pass::Continue:
      break;
    case Program::Pass::Escape:
      program_->BeginFadeOut();
      phase_ = Phase::FadingOut;
      break;
    case Program::Pass::Quit:
      phase_ = Phase::Ended;
      exitCode_ = 1;
      break;
    case Program::Pass::Done:
      phase_ = Phase::Ended;
      exitCode_ = program_->Finish();
      break;
  }
  return true;
}

bool Session::ReadFrame(std::vector<uint32_t>& argb) {
  IDirect3DDevice8* device = show().device;
  return device != nullptr && device->ReadPresentedFrame(argb);
}

}  // namespace capture
