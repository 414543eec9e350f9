// The offline host: a virtual millisecond clock that the caller advances, a queue of
// scripted input events, a headless OpenGL 3.3 core context (EGL, Mesa's surfaceless
// platform) and audio rendered into a buffer in step with the virtual clock.
// Tests, the capture tool and the benchmarks run the program on it.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/host/host.h"

namespace host {

class HeadlessContext;

class OfflineHost final : public Host {
 public:
  struct Options {
    uint32_t startMs = 1000;              // the virtual clock's first reading
    std::vector<DisplayMode> modes = {    // what DisplayModes reports
        {640, 480, 60, 32, false}, {800, 600, 60, 32, false}, {1024, 768, 60, 32, false}};
    DisplayMode current = {1024, 768, 60, 32, false};
    bool audioAvailable = true;           // false: OpenAudio fails as with no device
  };

  OfflineHost();
  explicit OfflineHost(Options options);
  ~OfflineHost() override;

  // --- driving the host ---
  // Moves the virtual clock on by ms and renders the sound of that stretch
  // (44100 Hz: exactly rate × elapsed / 1000 frames in total, rounded down).
  void Advance(uint32_t ms);
  void SetMilliseconds(uint32_t ms);   // jumps the clock without rendering sound
  void QueueEvent(const InputEvent& event);  // Motion events also move the pointer
  // Everything rendered since OpenAudio (interleaved stereo float).
  const std::vector<float>& RenderedAudio() const { return audio_; }
  void KeepRenderedAudio(bool keep) { keepAudio_ = keep; }
  int AudioRate() const { return audioRate_; }
  // Messages shown with ShowMessage, in order.
  const std::vector<std::string>& Messages() const { return messages_; }
  bool SystemCursorVisible() const { return cursorVisible_; }
  // The window calls made, in order: "open W x H window", "open W x H fullscreen",
  // "fullscreen on", "fullscreen off".
  const std::vector<std::string>& WindowCalls() const { return windowCalls_; }

  // --- Host ---
  bool IsLive() const override { return false; }
  uint32_t Milliseconds() override { return nowMs_; }
  std::vector<DisplayMode> DisplayModes() override { return options_.modes; }
  DisplayMode CurrentDisplayMode() override { return options_.current; }
  bool OpenWindow(const WindowDesc& desc) override;
  bool HasWindow() const override { return false; }
  void DrawableSize(int& width, int& height) override { width = 0; height = 0; }
  void SwapWindow() override {}
  void SetFullscreen(bool fullscreen) override;
  void CloseWindow() override;
  bool PollEvent(InputEvent& out) override;
  void PointerPosition(int& x, int& y) override { x = pointerX_; y = pointerY_; }
  void WarpPointer(int x, int y) override { pointerX_ = x; pointerY_ = y; }
  void ShowSystemCursor(bool visible) override { cursorVisible_ = visible; }
  void ShowMessage(const char* caption, const char* text) override;
  bool OpenAudio(int rate, AudioSource* source) override;
  void ResumeAudio() override { audioRunning_ = true; }
  void CloseAudio() override;
  void LockAudio() override {}
  void UnlockAudio() override {}
  int QueuedAudioFrames() override { return 0; }

 private:
  Options options_;
  uint32_t nowMs_ = 0;
  std::deque<InputEvent> events_;
  int pointerX_ = 0;
  int pointerY_ = 0;
  bool cursorVisible_ = true;
  std::vector<std::string> messages_;
  std::vector<std::string> windowCalls_;
  std::unique_ptr<HeadlessContext> context_;
  AudioSource* audioSource_ = nullptr;
  int audioRate_ = 0;
  bool audioRunning_ = false;
  bool keepAudio_ = true;
  uint64_t audioMsTotal_ = 0;       // virtual ms rendered since OpenAudio
  uint64_t audioFramesTotal_ = 0;   // frames rendered since OpenAudio
  std::vector<float> audio_;
  std::vector<float> scratch_;
};

}  // namespace host
