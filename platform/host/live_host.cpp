/*
 * Runs the program on a real desktop through SDL2: display modes, a window with an OpenGL 3.3 core
 * context, input events, message boxes and sound. The video subsystem starts on first need through
 * InitVideo, and audio starts separately in OpenAudio, so either can fail alone. OpenWindow
 * records the back-buffer size, which PointerPosition and WarpPointer use to convert between
 * window and picture coordinates. Sound is pulled: SDL's audio thread calls AudioCallback, which
 * has the source render straight into SDL's buffer.
 */
#include "platform/host/live_host.h"

#include <dlfcn.h>
#include <time.h>

#include <cstdio>

#include "platform/host/heap_tuning.h"
#include "platform/host/letterbox.h"
#include "platform/host/sdl_keys.h"

namespace host {
namespace {

constexpr int kAudioBufferFrames = 512;  // about 12 ms at 44.1 kHz

// Goes by storage size: a 15-bit format occupies 2 bytes and so reports 16.
int BitsPerPixel(Uint32 format) {
  const int bytes = SDL_BYTESPERPIXEL(format);
  return bytes >= 4 ? 32 : bytes == 3 ? 24 : 16;
}

DisplayMode FromSdl(const SDL_DisplayMode& mode) {
  DisplayMode out;
  out.width = mode.w;
  out.height = mode.h;
  out.refreshHz = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  out.bitsPerPixel = BitsPerPixel(mode.format);
  out.hasAlpha = SDL_ISPIXELFORMAT_ALPHA(mode.format);
  return out;
}

// The ALSA library prints a line of its own for each step of a failed probe (eight
// without a sound card); the program says in one line what the failure means.
void IgnoreAlsaMessages(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                        const char* /*format*/, ...) {}

// Must run before the audio subsystem starts, because probing for a device prints the messages.
// The flag is set before the lookup, so a missing library is not searched for again.
void QuietenAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) alsa = dlopen("libasound.so.2", RTLD_NOW);  // kept open: the handler must stay
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto* setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaMessages);
}

void SaySilent(const char* reason) {
  std::fprintf(stderr, "scenotron: no sound device (%s); the disk plays silent\n", reason);
}

}  // namespace

LiveHost::LiveHost() = default;

// Audio closes first, which stops the callback from using this object; SDL_Quit comes after the
// device, context and window are gone.
LiveHost::~LiveHost() {
  CloseAudio();
  CloseWindow();
  SDL_Quit();
}

uint32_t LiveHost::Milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The sum is made in 64 bits and then cut to 32, so the clock wraps at 2^32: 4294968 s is
  // 4294968000 ms, which gives 704.
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

// A failure leaves the flag clear, so the next call that needs the display tries again.
bool LiveHost::InitVideo() {
  if (videoReady_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "scenotron: cannot open the display: %s\n", SDL_GetError());
    return false;
  }
  videoReady_ = true;
  return true;
}

std::vector<DisplayMode> LiveHost::DisplayModes() {
  std::vector<DisplayMode> modes;
  if (!InitVideo()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back(FromSdl(mode));
  }
  return modes;
}

DisplayMode LiveHost::CurrentDisplayMode() {
  SDL_DisplayMode mode;
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return FromSdl(mode);
}

bool LiveHost::OpenWindow(const WindowDesc& desc) {
  if (!InitVideo()) return false;
  backWidth_ = desc.width;
  backHeight_ = desc.height;
  const Uint32 fullscreen = desc.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (window_ != nullptr) {  // a second call reconfigures the window it made
    if (!desc.title.empty()) SDL_SetWindowTitle(window_, desc.title.c_str());
    // Full screen is left before the resize, since SDL applies the new size to a windowed window.
    SetFullscreen(desc.fullscreen);
    if (!desc.fullscreen) SDL_SetWindowSize(window_, desc.width, desc.height);
    return true;
  }
  // SDL reads these attributes when it creates the window and context, so they must come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the device draws into its own framebuffer
  window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                             desc.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | fullscreen);
  if (window_ == nullptr) {
    std::fprintf(stderr, "scenotron: cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    std::fprintf(stderr, "scenotron: cannot create an OpenGL 3.3 context: %s\n", SDL_GetError());
    // With window_ null again, a later call starts from scratch instead of taking the reconfigure
    // path.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  KeepFreedHeapMemory();
  SDL_GL_SetSwapInterval(1);  // the default presentation interval waits for the display
  SDL_RaiseWindow(window_);
  return true;
}

void LiveHost::DrawableSize(int& width, int& height) {
  width = height = 0;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void LiveHost::SwapWindow() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

void LiveHost::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "scenotron: cannot switch the window %s: %s\n", fullscreen ? "to full screen" : "back",
                 SDL_GetError());
  }
}

void LiveHost::CloseWindow() {
  // The context goes before its window. Clearing both pointers makes a second call harmless and
  // lets OpenWindow create anew.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

bool LiveHost::PollEvent(InputEvent& out) {
  if (!videoReady_) return false;
  SDL_Event event;
  // Each `continue` in the switch goes on to the next SDL event, so unwanted ones are dropped here
  // and false means the queue is empty.
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const bool system = (event.key.keysym.mod & KMOD_ALT) != 0 || event.key.keysym.sym == SDLK_F10;
        out.virtualKey = VirtualKeyFromSdl(event.key.keysym.sym);
        if (out.virtualKey == 0) continue;
        out.repeat = down && event.key.repeat != 0;
        out.kind = system ? (down ? EventKind::SysKeyDown : EventKind::SysKeyUp)
                          : (down ? EventKind::KeyDown : EventKind::KeyUp);
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) continue;
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp;
        PointerPosition(out.x, out.y);
        return true;
      case SDL_MOUSEMOTION:
        out.kind = EventKind::Motion;
        PointerPosition(out.x, out.y);
        return true;
      case SDL_QUIT:
        out.kind = EventKind::Close;
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_CLOSE) continue;
        out.kind = EventKind::Close;
        return true;
      default:
        continue;
    }
  }
  return false;
}

void LiveHost::PointerPosition(int& x, int& y) {
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  if (window_ == nullptr) {
    x = wx;
    y = wy;
    return;
  }
  int ww = 0, wh = 0;
  // Mouse positions are in window units, which can differ from drawable pixels on a high-DPI
  // display, hence the window size. A 640 × 480 picture in a 1280 × 720 window has scale 1.5 and
  // left offset 160, so window x 640 becomes (640 - 160) / 1.5 = 320.
  SDL_GetWindowSize(window_, &ww, &wh);
  WindowToBackBuffer(FitBackBuffer(backWidth_, backHeight_, ww, wh), static_cast<float>(wx),
                     static_cast<float>(wy), x, y);
}

void LiveHost::WarpPointer(int x, int y) {
  if (window_ == nullptr) return;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  float wx = 0, wy = 0;
  // In a 1280 × 720 window, x 320 of a 640 × 480 picture maps to 160 + 320.5 × 1.5 = 640.75, cut
  // to 640, which PointerPosition reads back as 320.
  BackBufferToWindow(FitBackBuffer(backWidth_, backHeight_, ww, wh), x, y, wx, wy);
  SDL_WarpMouseInWindow(window_, static_cast<int>(wx), static_cast<int>(wy));
}

void LiveHost::ShowSystemCursor(bool visible) {
  if (InitVideo()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void LiveHost::ShowMessage(const char* caption, const char* text) {
  // Printed first, so the text is seen even when no display opens.
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (!InitVideo()) return;
  SDL_ShowCursor(SDL_ENABLE);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window_);
}

void LiveHost::AudioCallback(void* self, Uint8* stream, int bytes) {
  auto* host = static_cast<LiveHost*>(self);
  // A stereo frame is 8 bytes, so 4096 bytes are 512 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  host->audioSource_->Render(reinterpret_cast<float*>(stream), frames);
}

bool LiveHost::OpenAudio(int rate, AudioSource* source) {
  CloseAudio();
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SaySilent(SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kAudioBufferFrames;
  want.callback = &LiveHost::AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Set before the device opens, because the callback calls through it without a null check.
  audioSource_ = source;
  // The final 0 allows no changes, so SDL converts from the requested rate and format if the
  // hardware differs. The device starts paused.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audioDevice_ == 0) {
    SaySilent(SDL_GetError());
    audioSource_ = nullptr;
    return false;
  }
  audioBufferFrames_ = have.samples;
  return true;
}

void LiveHost::ResumeAudio() {
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 0);
}

void LiveHost::CloseAudio() {
  // SDL_CloseAudioDevice waits for a running callback to end, so the source can be cleared after
  // it.
  if (audioDevice_ != 0) SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  audioSource_ = nullptr;
}

void LiveHost::LockAudio() {
  // While the lock is held SDL does not run the callback; without a device there is nothing to
  // guard.
  if (audioDevice_ != 0) SDL_LockAudioDevice(audioDevice_);
}

void LiveHost::UnlockAudio() {
  if (audioDevice_ != 0) SDL_UnlockAudioDevice(audioDevice_);
}

}  // namespace host
