/*
 * Runs the program without a display or sound device, on time that moves only when the caller
 * moves it. Advance adds to the clock and pulls the matching stretch of sound from the open
 * AudioSource; QueueEvent and PollEvent form a first-in, first-out queue. Window calls and
 * messages are recorded for the caller to read back.
 */
#include "platform/host/offline_host.h"

#include <cstdio>

#include "platform/host/headless_context.h"
#include "platform/host/heap_tuning.h"

namespace host {

OfflineHost::OfflineHost() : OfflineHost(Options{}) {}

// The clock's start is read from options_, not from the moved-from parameter, which relies on
// options_ being declared before nowMs_.
OfflineHost::OfflineHost(Options options) : options_(std::move(options)), nowMs_(options_.startMs) {}

// Defined here, where HeadlessContext is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
OfflineHost::~OfflineHost() = default;

void OfflineHost::Advance(uint32_t ms) {
  nowMs_ += ms;
  if (audioSource_ == nullptr) return;
  // Frames are counted from the opening of the output, so rounding never drifts.
  audioMsTotal_ += ms;
  // At 44100 Hz a first Advance(17) gives 749 frames (749.7 rounded down) and a second gives 1499
  // - 749 = 750.
  const uint64_t target = audioMsTotal_ * static_cast<uint64_t>(audioRate_) / 1000u;
  const int frames = static_cast<int>(target - audioFramesTotal_);
  audioFramesTotal_ = target;
  if (frames <= 0) return;
  // The buffer starts as silence, so time passing before ResumeAudio still takes its place in the
  // kept sound.
  scratch_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  if (audioRunning_) audioSource_->Render(scratch_.data(), frames);
  if (keepAudio_) audio_.insert(audio_.end(), scratch_.begin(), scratch_.end());
}

void OfflineHost::SetMilliseconds(uint32_t ms) { nowMs_ = ms; }

void OfflineHost::QueueEvent(const InputEvent& event) { events_.push_back(event); }

bool OfflineHost::PollEvent(InputEvent& out) {
  if (events_.empty()) return false;
  out = events_.front();
  events_.pop_front();
  // The pointer moves when the event is taken, not when it is queued, so PointerPosition agrees
  // with the events read so far.
  if (out.kind == EventKind::Motion || out.kind == EventKind::ButtonDown || out.kind == EventKind::ButtonUp) {
    pointerX_ = out.x;
    pointerY_ = out.y;
  }
  return true;
}

bool OfflineHost::OpenWindow(const WindowDesc& desc) {
  windowCalls_.push_back("open " + std::to_string(desc.width) + " x " + std::to_string(desc.height) +
                         (desc.fullscreen ? " fullscreen" : " window"));
  // A repeated open is still recorded above but keeps the existing context and its GL objects.
  if (context_ != nullptr) return true;
  std::string error;
  context_ = HeadlessContext::Create(error);
  if (context_ == nullptr) {
    std::fprintf(stderr, "scenotron: cannot create a headless OpenGL context: %s\n", error.c_str());
    return false;
  }
  KeepFreedHeapMemory();
  return true;
}

void OfflineHost::SetFullscreen(bool fullscreen) {
  windowCalls_.push_back(fullscreen ? "fullscreen on" : "fullscreen off");
}

void OfflineHost::CloseWindow() { context_.reset(); }

void OfflineHost::ShowMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  messages_.push_back(std::string(caption) + ": " + text);
}

bool OfflineHost::OpenAudio(int rate, AudioSource* source) {
  CloseAudio();
  if (!options_.audioAvailable || source == nullptr || rate <= 0) {
    std::fputs("scenotron: no sound device (the offline host has none); the disk plays silent\n", stderr);
    return false;
  }
  audioSource_ = source;
  audioRate_ = rate;
  return true;
}

void OfflineHost::CloseAudio() {
  audioSource_ = nullptr;
  audioRunning_ = false;
  audioMsTotal_ = 0;
  audioFramesTotal_ = 0;
}

}  // namespace host
