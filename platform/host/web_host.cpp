/*
 * Connects the program to a browser page through Emscripten callbacks and small JavaScript
 * bridges. DOM events enter through the Take methods, which translate them and queue them for
 * PollEvent, but only while the window is open. Sound follows one of two paths, Advance on a
 * virtual clock or FeedAudio on the real one, and both end in Render, which counts the frames in
 * feed_ and pushes them to the page. OpenWindow must come before input or full-screen requests
 * have an effect, and OpenAudio before sound is rendered.
 */
#include "platform/host/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "platform/host/letterbox.h"
#include "platform/host/web_canvas_modes.h"
#include "platform/host/web_keys.h"

// The page's side of the host (web/page.js): its audio feed, the canvas and messages.
EM_JS(int, scn_audio_open, (int rate), { return scenotronPage.audioOpen(rate) ? 1 : 0; });
EM_JS(void, scn_audio_resume, (), { scenotronPage.audioResume(); });
// The pointer is a byte address, so shifting by 2 makes it an index into the float heap; each
// frame has two samples. The subarray is a view of that memory, not a copy, and the next Render
// refills the same buffer.
EM_JS(void, scn_audio_push, (const float* samples, int frames, int keep), {
  scenotronPage.audioPush(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * 2), keep != 0);
});
EM_JS(double, scn_audio_played, (), { return scenotronPage.audioPlayed(); });
EM_JS(void, scn_audio_close, (), { scenotronPage.audioClose(); });
// Writes four doubles, in CSS pixels relative to the viewport; the shift by 3 turns the byte
// address into an index of doubles.
EM_JS(void, scn_canvas_rect, (double* out), {
  const rect = document.getElementById("screen").getBoundingClientRect();
  HEAPF64.set([rect.left, rect.top, rect.width, rect.height], out >> 3);
});
// Screen sizes come in CSS pixels, so they are scaled to device pixels: a width of 1280 at a ratio
// of 1.5 gives 1920.
EM_JS(int, scn_screen_pixels, (int height), {
  const ratio = window.devicePixelRatio || 1;
  return Math.round((height ? screen.height : screen.width) * ratio);
});
EM_JS(void, scn_show_cursor, (int visible), { document.getElementById("screen").style.cursor = visible ? "" : "none"; });
EM_JS(void, scn_fullscreen, (int on), { scenotronPage.fullscreen(on != 0); });
EM_JS(void, scn_show_message, (const char* caption, const char* text), {
  scenotronPage.showMessage(UTF8ToString(caption), UTF8ToString(text));
});

namespace host {
namespace {

constexpr const char* kCanvas = "#screen";

WebHost* Self(void* userData) { return static_cast<WebHost*>(userData); }

// Returning EM_TRUE makes Emscripten prevent the browser's default action, so TakeKey's result
// decides whether the page still reacts to the key.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  return Self(self)->TakeKey(type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->key, event->altKey != 0,
                             event->repeat != 0)
             ? EM_TRUE
             : EM_FALSE;
}

EM_BOOL OnButton(int type, const EmscriptenMouseEvent* event, void* self) {
  if (event->button != 0) return EM_FALSE;  // the left button only
  Self(self)->TakeButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, event->clientX, event->clientY);
  return EM_FALSE;
}

EM_BOOL OnMotion(int /*type*/, const EmscriptenMouseEvent* event, void* self) {
  Self(self)->TakeMotion(event->clientX, event->clientY);
  return EM_FALSE;
}

}  // namespace

// The callbacks keep `this`, so the object must stay at one address until the destructor removes
// them. Mouse-up is taken from the whole window, unlike mouse-down, so a button released outside
// the canvas still ends its press.
WebHost::WebHost(Options options) : options_(options), virtualMs_(options.startMs) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnButton);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnButton);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMotion);
}

WebHost::~WebHost() {
  CloseAudio();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// The real clock goes through a 64-bit integer first, so after 2^32 ms (about 49.7 days) it wraps
// to 0; converting an out-of-range double straight to 32 bits would be undefined.
uint32_t WebHost::Milliseconds() {
  if (options_.virtualClock) return virtualMs_;
  return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}

void WebHost::Advance(uint32_t ms) {
  virtualMs_ += ms;
  if (audioSource_ != nullptr) Render(feed_.FramesDueAfter(ms));
}

// Tops the queue up to a lead of a fifth of a second. At 44100 Hz the lead is 8820 frames, so with
// nothing played the first call renders twelve sixtieths, 200 ms in all. The played count is read
// once, which fixes the goal for the whole loop.
void WebHost::FeedAudio() {
  if (audioSource_ == nullptr) return;
  const auto played = static_cast<uint64_t>(scn_audio_played());
  while (feed_.FramesAhead(played, feed_.Rate() / 5) > 0) {
    const int frames = feed_.NextSixtieth();
    if (frames <= 0) return;
    Render(frames);
  }
}

// Before ResumeAudio this pushes silence rather than nothing, so feed_ and the page's stream keep
// counting the same frames. The caller must have checked that audioSource_ is set.
void WebHost::Render(int frames) {
  if (frames <= 0) return;
  scratch_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  if (audioRunning_) audioSource_->Render(scratch_.data(), frames);
  feed_.Wrote(frames);
  scn_audio_push(scratch_.data(), frames, options_.recordAudio ? 1 : 0);
}

int WebHost::QueuedAudioFrames() {
  if (audioSource_ == nullptr || options_.virtualClock) return 0;  // a virtual clock hears at once, as offline
  return feed_.Queued(static_cast<uint64_t>(scn_audio_played()));
}

std::vector<DisplayMode> WebHost::DisplayModes() {
  return CanvasModes(scn_screen_pixels(0), scn_screen_pixels(1), options_.requested);
}

DisplayMode WebHost::CurrentDisplayMode() { return DisplayMode{scn_screen_pixels(0), scn_screen_pixels(1), 60, 32, false}; }

// The desired size becomes the canvas's pixel size and is remembered for mapping the mouse. It may
// be called again while open: the canvas is resized and the context reused.
bool WebHost::OpenWindow(const WindowDesc& desc) {
  backWidth_ = desc.width;
  backHeight_ = desc.height;
  if (emscripten_set_canvas_element_size(kCanvas, desc.width, desc.height) != EMSCRIPTEN_RESULT_SUCCESS) {
    std::fputs("scenotron: the page has no canvas \"screen\"\n", stderr);
    return false;
  }
  // A handle of 0 or below means no context, so a failed creation is tried again at the next open.
  if (context_ <= 0) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;  // the device draws into its own framebuffer
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Without this the browser may clear the drawing buffer once it has shown the frame, and a
    // later read-back could find it blank.
    attributes.preserveDrawingBuffer = options_.keepFrame ? EM_TRUE : EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
      std::fputs("scenotron: this browser gives the page no WebGL 2 context\n", stderr);
      return false;
    }
  }
  emscripten_webgl_make_context_current(context_);
  // The first call leaves the page as it is: its form's OK has already asked for full
  // screen in the user's gesture, and the framed window made before the device is a
  // step on the way. A second call (the device's takeover) switches.
  const bool reconfigures = windowOpen_;
  // Set before the call below, since SetFullscreen ignores requests while no window is open.
  // CloseWindow resets it, so an open after a close counts as a first call again.
  windowOpen_ = true;
  if (reconfigures) SetFullscreen(desc.fullscreen);
  return true;
}

void WebHost::DrawableSize(int& width, int& height) {
  width = height = 0;
  if (windowOpen_) emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void WebHost::SetFullscreen(bool fullscreen) {
  if (windowOpen_) scn_fullscreen(fullscreen ? 1 : 0);
}

// Leaves full screen while the window still counts as open and drops unread input, so a later
// window does not receive it. The WebGL context stays for the next OpenWindow.
void WebHost::CloseWindow() {
  if (windowOpen_) scn_fullscreen(0);
  windowOpen_ = false;
  events_.clear();
}

// Queues a key and returns true when the program takes it; keys without a code stay with the
// browser. Alt's own press arrives with alt set and becomes SysKeyDown, but its release normally
// has alt clear and becomes KeyUp.
bool WebHost::TakeKey(bool down, const char* code, const char* key, bool alt, bool repeat) {
  if (!windowOpen_) return false;  // the page's own controls have the keys
  InputEvent event;
  event.virtualKey = VirtualKeyFromDom(code, key);
  if (event.virtualKey == 0) return false;
  const bool system = alt || event.virtualKey == 0x79;  // F10
  event.kind = system ? (down ? EventKind::SysKeyDown : EventKind::SysKeyUp)
                      : (down ? EventKind::KeyDown : EventKind::KeyUp);
  event.repeat = down && repeat;
  events_.push_back(event);
  return true;  // the browser does nothing else with it (Space scrolls no page, Tab moves no focus)
}

// Mouse positions are relative to the viewport in CSS pixels, so the canvas's corner is subtracted
// and its displayed size, not its pixel size, goes into the fit. The rectangle is asked for on
// each call, so scrolling and resizing take effect at once.
void WebHost::ToBackBuffer(long clientX, long clientY, int& x, int& y) const {
  double rect[4] = {};
  scn_canvas_rect(rect);
  const auto width = static_cast<int>(std::lround(rect[2]));
  const auto height = static_cast<int>(std::lround(rect[3]));
  WindowToBackBuffer(FitBackBuffer(backWidth_, backHeight_, width, height),
                     static_cast<float>(static_cast<double>(clientX) - rect[0]),
                     static_cast<float>(static_cast<double>(clientY) - rect[1]), x, y);
}

// Moves the pointer as the event arrives, so PointerPosition can already be ahead of the events
// still waiting in the queue.
void WebHost::TakeButton(bool down, long clientX, long clientY) {
  if (!windowOpen_) return;
  ToBackBuffer(clientX, clientY, pointerX_, pointerY_);
  events_.push_back(InputEvent{down ? EventKind::ButtonDown : EventKind::ButtonUp, 0, pointerX_, pointerY_});
}

void WebHost::TakeMotion(long clientX, long clientY) {
  if (!windowOpen_) return;
  ToBackBuffer(clientX, clientY, pointerX_, pointerY_);
  events_.push_back(InputEvent{EventKind::Motion, 0, pointerX_, pointerY_});
}

bool WebHost::PollEvent(InputEvent& out) {
  if (events_.empty()) return false;
  out = events_.front();
  events_.pop_front();
  return true;
}

void WebHost::PointerPosition(int& x, int& y) {
  x = pointerX_;
  y = pointerY_;
}

// Holds only until the next mouse event, which overwrites it with the real position.
void WebHost::WarpPointer(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}

void WebHost::ShowSystemCursor(bool visible) { scn_show_cursor(visible ? 1 : 0); }

void WebHost::ShowMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  scn_show_message(caption, text);
}

// Any earlier output is closed first, and the page is asked for one only when the source and rate
// are usable. The fresh AudioFeed starts its counts at zero for the new stream; rendering stays
// silent until ResumeAudio.
bool WebHost::OpenAudio(int rate, AudioSource* source) {
  CloseAudio();
  if (source == nullptr || rate <= 0 || scn_audio_open(rate) == 0) {
    std::fputs("scenotron: no sound device (this browser offers the page no Web Audio worklet); the disk plays silent\n",
               stderr);
    return false;
  }
  audioSource_ = source;
  feed_ = AudioFeed(rate);
  return true;
}

void WebHost::ResumeAudio() {
  if (audioSource_ == nullptr) return;
  audioRunning_ = true;
  scn_audio_resume();
}

// The page is told only if an output is open, so OpenAudio and the destructor can call this in any
// state.
void WebHost::CloseAudio() {
  if (audioSource_ != nullptr) scn_audio_close();
  audioSource_ = nullptr;
  audioRunning_ = false;
}

}  // namespace host
