// The web host: the page's canvas "#screen" as the window with a WebGL 2 context, the
// page's keys and mouse as input events, the browser's clock, its full-screen mode,
// and Web Audio for the sound: an AudioWorklet playing what the frame renders.
//
// One thread: the browser's. The sound is rendered in the frame (FeedAudio or Advance,
// called by the page's loop before each frame) and handed to the worklet a little
// ahead of what it has played, so Render is never called from anywhere else and the
// audio lock has nothing to guard.
#pragma once

#include <deque>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/web_audio_feed.h"

namespace host {

class WebHost final : public Host {
 public:
  struct Options {
    bool virtualClock = false;  // the clock moves only by Advance (a capture of chosen frames)
    uint32_t startMs = 1000;    // the virtual clock's first reading
    bool keepFrame = false;     // the last frame stays on the canvas to be read back
    bool recordAudio = false;   // the page keeps every sample handed to Web Audio
    DisplayMode requested = {0, 0, 60, 32, false};  // a size the page asked for (width 0: none)
  };

  explicit WebHost(Options options);
  ~WebHost() override;

  // Virtual clock: moves it on by `ms` and renders that stretch's sound.
  void Advance(uint32_t ms);
  // Real clock: renders what keeps the worklet a fifth of a second ahead, in sixtieths
  // of a second as the capture tool renders them.
  void FeedAudio();

  bool IsLive() const override { return true; }
  uint32_t Milliseconds() override;
  std::vector<DisplayMode> DisplayModes() override;
  DisplayMode CurrentDisplayMode() override;
  bool OpenWindow(const WindowDesc& desc) override;
  bool HasWindow() const override { return windowOpen_; }
  void DrawableSize(int& width, int& height) override;
  void SwapWindow() override {}  // the browser shows the canvas when the frame's callback returns
  void SetFullscreen(bool fullscreen) override;
  void CloseWindow() override;
  bool PollEvent(InputEvent& out) override;
  void PointerPosition(int& x, int& y) override;
  void WarpPointer(int x, int y) override;  // a page cannot move the pointer: the program's idea of it moves
  void ShowSystemCursor(bool visible) override;
  void ShowMessage(const char* caption, const char* text) override;
  bool OpenAudio(int rate, AudioSource* source) override;
  void ResumeAudio() override;
  void CloseAudio() override;
  void LockAudio() override {}
  void UnlockAudio() override {}
  int QueuedAudioFrames() override;

  // Called by the page's event handlers.
  bool TakeKey(bool down, const char* code, const char* key, bool alt, bool repeat);
  void TakeButton(bool down, long clientX, long clientY);
  void TakeMotion(long clientX, long clientY);

 private:
  void Render(int frames);
  void ToBackBuffer(long clientX, long clientY, int& x, int& y) const;

  Options options_;
  uint32_t virtualMs_ = 0;
  int context_ = 0;  // the WebGL context's handle; kept for the page's life once made
  bool windowOpen_ = false;
  int backWidth_ = 0;
  int backHeight_ = 0;
  std::deque<InputEvent> events_;
  int pointerX_ = 0;
  int pointerY_ = 0;
  AudioSource* audioSource_ = nullptr;
  bool audioRunning_ = false;
  AudioFeed feed_{0};
  std::vector<float> scratch_;
};

}  // namespace host
