// The live host: an SDL2 window with an OpenGL 3.3 core context, SDL2 events and
// audio output, and the system's millisecond clock.
#pragma once

#include <SDL.h>

#include "platform/host/host.h"

namespace host {

// Puts the Host interface on SDL2, holding one window, one OpenGL context and one audio device as
// handles whose null or zero value means there is none. HasWindow and QueuedAudioFrames answer
// from these members alone, without asking SDL. Sound takes a separate path from the frame,
// through the static AudioCallback that has the signature SDL requires.
class LiveHost final : public Host {
 public:
  LiveHost();
  ~LiveHost() override;

  bool IsLive() const override { return true; }
  uint32_t Milliseconds() override;
  std::vector<DisplayMode> DisplayModes() override;
  DisplayMode CurrentDisplayMode() override;
  bool OpenWindow(const WindowDesc& desc) override;
  bool HasWindow() const override { return window_ != nullptr; }
  void DrawableSize(int& width, int& height) override;
  void SwapWindow() override;
  void SetFullscreen(bool fullscreen) override;
  void CloseWindow() override;
  bool PollEvent(InputEvent& out) override;
  void PointerPosition(int& x, int& y) override;
  void WarpPointer(int x, int y) override;
  void ShowSystemCursor(bool visible) override;
  void ShowMessage(const char* caption, const char* text) override;
  bool OpenAudio(int rate, AudioSource* source) override;
  void ResumeAudio() override;
  void CloseAudio() override;
  void LockAudio() override;
  void UnlockAudio() override;
  // Gives the stored buffer size as a fixed figure, so the result does not shrink as the device
  // plays; with no device open it is 0.
  int QueuedAudioFrames() override { return audioDevice_ != 0 ? audioBufferFrames_ : 0; }

 private:
  bool InitVideo();
  // Static because SDL takes a plain C function pointer; `self` carries the user pointer, and the
  // length is in bytes, not frames.
  static void AudioCallback(void* self, Uint8* stream, int bytes);

  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int backWidth_ = 0;
  int backHeight_ = 0;
  SDL_AudioDeviceID audioDevice_ = 0;
  AudioSource* audioSource_ = nullptr;
  int audioBufferFrames_ = 0;
};

}  // namespace host
