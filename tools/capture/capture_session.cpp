#include "tools/capture/capture_session.h"

#include <cstdio>

#include "core/clock.h"
#include "platform/bass/bass_control.h"
#include "platform/d3d8/d3d8.h"

namespace capture {

Session::Session(SessionConfig config) : config_(std::move(config)) {
  host::OfflineHost::Options options;
  options.audioAvailable = config_.audioAvailable;
  host_ = std::make_unique<host::OfflineHost>(options);
  host_->KeepRenderedAudio(config_.keepAudio);
  host::SetCurrentHost(host_.get());
  win32::ResetState();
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

uint32_t Session::FrameMilliseconds(uint64_t frame) const {
  return static_cast<uint32_t>((frame * 1000u + config_.fps / 2) / config_.fps);
}

float Session::FrameTick() const {
  return framesDrawn_ == 0 ? 0.0f : TicksFromMilliseconds(FrameMilliseconds(framesDrawn_ - 1));
}

float Session::NextFrameTick() const { return TicksFromMilliseconds(FrameMilliseconds(framesDrawn_)); }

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

bool Session::NextFrame() {
  if (phase_ != Phase::Running && phase_ != Phase::FadingOut) return false;
  ApplyDueEvents(NextFrameTick());
  // The clock reading at the end of frame k is the show time of frame k + 1, so that
  // frame k + 1 is drawn at exactly its own time.
  host_->Advance(FrameMilliseconds(framesDrawn_ + 1) - FrameMilliseconds(framesDrawn_));
  const Program::Pass pass = phase_ == Phase::Running ? program_->RunLoopPass() : program_->FadeOutPass();
  ++framesDrawn_;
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
