// The host seam: every contact of the program with the outside world.
//
// Two implementations: the live host (SDL2 window and events, the real millisecond
// clock, SDL2 audio output) and the offline host (a virtual clock that the caller
// advances, scripted input, a headless EGL context, audio rendered into a buffer in
// step with the virtual clock). The platform layers (win32, d3d8, bass) reach the
// host through CurrentHost(); the system code never includes this header.
//
// One thread: every call is made from the main thread, except AudioSource::Render,
// which the live host calls from its audio thread (under the audio lock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class EventKind {
  KeyDown,     // virtualKey set; a plain key
  KeyUp,
  SysKeyDown,  // a key pressed together with Alt, or F10 (virtualKey set)
  SysKeyUp,
  ButtonDown,  // left mouse button; x, y set
  ButtonUp,
  Motion,      // pointer moved; x, y set
  Close,       // the window's close box, or the window manager's close request
};

struct InputEvent {
  EventKind kind = EventKind::Motion;
  int virtualKey = 0;  // Win32 virtual-key code (Escape 27, '0'..'9' 48..57, 'A'..'Z' 65..90)
  int x = 0;           // pointer position in back-buffer pixels
  int y = 0;
  bool repeat = false; // KeyDown, SysKeyDown: an auto-repeat of a key held down
};

struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshHz = 60;    // a display that reports no rate counts as 60
  int bitsPerPixel = 32; // 16, 24 or 32
  bool hasAlpha = false; // 32-bit modes with an alpha channel
};

// Produces the sound: interleaved stereo 32-bit float samples at the opened rate.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Fills frames × 2 floats. Called on the audio thread (live) or from Advance (offline).
  virtual void Render(float* interleavedStereo, int frames) = 0;
};

// A window that is not full screen can be resized and maximised by the user; Present
// scales the back buffer into whatever drawable area it has.
struct WindowDesc {
  std::string title;
  int width = 0;   // back-buffer size W × H; the window's drawable area when windowed
  int height = 0;
  bool fullscreen = false;  // a borderless window covering the display; no mode switch
};

class Host {
 public:
  virtual ~Host() = default;

  // True for the live host (a display, a real clock); false offline.
  virtual bool IsLive() const = 0;

  // --- clock ---
  // Milliseconds, unsigned 32-bit, wrapping after 2^32 (timeGetTime).
  virtual uint32_t Milliseconds() = 0;

  // --- display ---
  // Every mode of the default display, as the platform reports them. Empty when no
  // display can be opened.
  virtual std::vector<DisplayMode> DisplayModes() = 0;
  virtual DisplayMode CurrentDisplayMode() = 0;

  // --- window and OpenGL 3.3 core context ---
  // Creates the window (live) or the headless context (offline) and makes a GL 3.3
  // core context current. Returns false with a message on standard error on failure.
  // A second call reconfigures the window there is (a full-screen device's takeover).
  virtual bool OpenWindow(const WindowDesc& desc) = 0;
  virtual bool HasWindow() const = 0;
  // Size of the window's drawable area in pixels (0 × 0 offline).
  virtual void DrawableSize(int& width, int& height) = 0;
  // Shows the default framebuffer (live); nothing offline.
  virtual void SwapWindow() = 0;
  // Switches the open window between a borderless window covering the display (no
  // mode switch) and a window of its earlier size. The back buffer keeps its size.
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual void CloseWindow() = 0;

  // --- events ---
  // Takes the next pending event; never waits. False when none is pending.
  virtual bool PollEvent(InputEvent& out) = 0;

  // --- pointer, in back-buffer pixels ---
  virtual void PointerPosition(int& x, int& y) = 0;
  virtual void WarpPointer(int x, int y) = 0;
  virtual void ShowSystemCursor(bool visible) = 0;

  // --- messages ---
  // A modal message box with an OK button (live); a line on standard error offline.
  virtual void ShowMessage(const char* caption, const char* text) = 0;

  // --- audio output ---
  // Opens stereo float output at `rate` Hz pulling from `source`, paused until
  // ResumeAudio. False when no audio device can be opened (the program stays silent),
  // after one line on standard error saying so.
  virtual bool OpenAudio(int rate, AudioSource* source) = 0;
  virtual void ResumeAudio() = 0;
  virtual void CloseAudio() = 0;
  // Hold while changing state that AudioSource::Render reads.
  virtual void LockAudio() = 0;
  virtual void UnlockAudio() = 0;
  // Frames rendered but not yet heard (the output's latency), for a spectrum of the
  // sound leaving the speakers now. 0 offline.
  virtual int QueuedAudioFrames() = 0;
};

// The host the platform layers use. Set once by main (live) or by a test (offline);
// the caller keeps ownership.
Host& CurrentHost();
void SetCurrentHost(Host* host);

}  // namespace host
