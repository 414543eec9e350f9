/*
 * Emulates one window and its message queue on top of the host. PeekMessageA and GetMessageA first
 * drain the host's events into the queue that PostMessageA also fills, then hand out its front;
 * DispatchMessageA passes a message on to the window's procedure, which SendMessageA calls
 * directly. The state is a single object without locks, so the calls belong on one thread. A class
 * must be registered before a window of it can be created. A destroyed window is just marked dead
 * and its object stays until the next window or ResetState replaces it.
 */
#include "platform/win32/win32.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <thread>

#include "platform/host/host.h"

struct HWND__ {
  std::string title;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  bool alive = true;
};

namespace {

constexpr LPARAM kAltContext = KF_ALTDOWN_BIT;
constexpr LPARAM kKeyRelease = KF_REPEAT_BIT | (LPARAM{1} << 31);

struct Win32State {
  std::map<std::string, WNDPROC> classes;
  std::unique_ptr<HWND__> window;
  std::deque<MSG> queue;
  // A flag and not a queue entry, so WM_QUIT waits until the queue is empty, and a second
  // PostQuitMessage replaces the code instead of adding a message.
  bool quitPending = false;
  int quitCode = 0;
  int cursorCount = 0;
};

Win32State& State() {
  static Win32State state;
  return state;
}

bool IsLiveWindow(HWND window) {
  // The address is compared before alive is read, so a handle to a window already freed is not
  // dereferenced.
  return window != nullptr && window == State().window.get() && window->alive;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = timeGetTime();
  return msg;
}

// Turns the host's pending events into messages for the window.
void TakeHostEvents() {
  Win32State& state = State();
  host::InputEvent event;
  while (host::CurrentHost().PollEvent(event)) {
    HWND window = state.window.get();
    // The event is still taken from the host, so input that came without a window does not reach a
    // later one.
    if (!IsLiveWindow(window)) continue;  // nowhere to deliver it
    const WPARAM key = static_cast<WPARAM>(event.virtualKey);
    // Each coordinate keeps its low 16 bits: (-1, 2) becomes 0x0002FFFF. A procedure must read the
    // halves as signed 16-bit values to get -1 back.
    const LPARAM where = MAKELPARAM(event.x, event.y);
    const LPARAM repeat = event.repeat ? KF_REPEAT_BIT : 0;
    switch (event.kind) {
      // The 1 in the low word of a key message is its repeat count; auto-repeat is shown by the
      // flag bit alone.
      case host::EventKind::KeyDown: state.queue.push_back(MakeMessage(window, WM_KEYDOWN, key, 1 | repeat)); break;
      case host::EventKind::KeyUp: state.queue.push_back(MakeMessage(window, WM_KEYUP, key, 1 | kKeyRelease)); break;
      case host::EventKind::SysKeyDown: {
        // F10 is a system key even without Alt, so its messages do not claim that Alt was down.
        const LPARAM context = event.virtualKey == VK_F10 ? 0 : kAltContext;
        state.queue.push_back(MakeMessage(window, WM_SYSKEYDOWN, key, 1 | context | repeat));
        break;
      }
      case host::EventKind::SysKeyUp: {
        const LPARAM context = event.virtualKey == VK_F10 ? 0 : kAltContext;
        state.queue.push_back(MakeMessage(window, WM_SYSKEYUP, key, 1 | context | kKeyRelease));
        break;
      }
      case host::EventKind::ButtonDown: state.queue.push_back(MakeMessage(window, WM_LBUTTONDOWN, 1, where)); break;
      case host::EventKind::ButtonUp: state.queue.push_back(MakeMessage(window, WM_LBUTTONUP, 0, where)); break;
      case host::EventKind::Motion: state.queue.push_back(MakeMessage(window, WM_MOUSEMOVE, 0, where)); break;
      // Enters the close sequence at the same point as Alt+F4, so the procedure sees the same
      // messages for both.
      case host::EventKind::Close: state.queue.push_back(MakeMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0)); break;
    }
  }
}

// The next message without removing it: posted messages first, the quit message last.
bool FrontMessage(MSG& msg) {
  Win32State& state = State();
  if (!state.queue.empty()) {
    msg = state.queue.front();
    return true;
  }
  if (state.quitPending) {
    msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0);
    return true;
  }
  return false;
}

void RemoveFront() {
  Win32State& state = State();
  // Must choose as FrontMessage does, with nothing queued between the two calls, or a message
  // other than the one handed out would be removed.
  if (!state.queue.empty()) {
    state.queue.pop_front();
  } else {
    state.quitPending = false;
  }
}

}  // namespace

HINSTANCE GetModuleHandleA(LPCSTR /*moduleName*/) {
  // The state's address serves as a stable, non-null handle; nothing here reads through it.
  static HINSTANCE__* const module = reinterpret_cast<HINSTANCE__*>(&State());
  return module;
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr) return 0;
  // Registering a name again replaces its procedure for later windows; an existing window keeps
  // the one it was created with. The returned count is non-zero, which signals success, but
  // windows are created by class name.
  State().classes[windowClass->lpszClassName] = windowClass->lpfnWndProc;
  return static_cast<ATOM>(State().classes.size());
}

HWND CreateWindowExA(DWORD /*exStyle*/, LPCSTR className, LPCSTR title, DWORD style, int /*x*/, int /*y*/,
                     int width, int height, HWND /*parent*/, HMENU /*menu*/, HINSTANCE /*instance*/,
                     LPVOID /*param*/) {
  Win32State& state = State();
  const auto found = className != nullptr ? state.classes.find(className) : state.classes.end();
  if (found == state.classes.end()) return nullptr;
  host::WindowDesc desc;
  desc.title = title != nullptr ? title : "";
  desc.width = width;
  desc.height = height;
  desc.fullscreen = (style & WS_POPUP) != 0;
  if (!host::CurrentHost().OpenWindow(desc)) return nullptr;
  // Replaced only after the host has opened its window, so a failure leaves an earlier window's
  // object in place. On success that object is freed and its handle is no longer live.
  state.window = std::make_unique<HWND__>();
  state.window->title = desc.title;
  state.window->procedure = found->second;
  state.window->style = style;
  HWND window = state.window.get();
  // Sent once the window is stored, because SendMessageA drops messages to a window that the state
  // does not hold.
  SendMessageA(window, WM_CREATE, 0, 0);
  return window;
}

BOOL DestroyWindow(HWND window) {
  if (!IsLiveWindow(window)) return FALSE;
  SendMessageA(window, WM_DESTROY, 0, 0);
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  // Cleared after both messages, since SendMessageA delivers nothing to a dead window. Messages
  // still queued for it are dropped at dispatch.
  window->alive = false;
  return TRUE;
}

LONG GetWindowLongA(HWND window, int index) {
  if (!IsLiveWindow(window) || index != GWL_STYLE) return 0;
  return static_cast<LONG>(window->style);
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (!IsLiveWindow(window) || index != GWL_STYLE) return 0;
  const LONG previous = static_cast<LONG>(window->style);
  window->style = static_cast<DWORD>(value);
  return previous;
}

BOOL SetWindowPos(HWND window, HWND /*insertAfter*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                  UINT flags) {
  if (!IsLiveWindow(window)) return FALSE;
  if ((flags & SWP_FRAMECHANGED) != 0) host::CurrentHost().SetFullscreen((window->style & WS_POPUP) != 0);
  return TRUE;
}

BOOL IsWindow(HWND window) { return IsLiveWindow(window) ? TRUE : FALSE; }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSKEYDOWN:
      // Posted, so it waits behind messages already queued, whereas WM_CLOSE below is sent and
      // runs at once. A procedure that keeps WM_SYSKEYDOWN to itself disables Alt+F4.
      if (wParam == VK_F4 && (lParam & kAltContext) != 0) PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      // Win32 uses the low four bits of a system command internally, so they are masked off:
      // 0xF062 still counts as 0xF060.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      // A procedure that wants to refuse closing, or ask first, must handle WM_CLOSE without
      // passing it on.
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

void PostQuitMessage(int exitCode) {
  State().quitPending = true;
  State().quitCode = exitCode;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(window)) return FALSE;
  State().queue.push_back(MakeMessage(window, message, wParam, lParam));
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(window)) return 0;
  return window->procedure(window, message, wParam, lParam);
}

BOOL PeekMessageA(MSG* msg, HWND /*window*/, UINT /*filterMin*/, UINT /*filterMax*/, UINT removeFlags) {
  TakeHostEvents();
  MSG front;
  if (!FrontMessage(front)) return FALSE;
  if (msg != nullptr) *msg = front;
  if ((removeFlags & PM_REMOVE) != 0) RemoveFront();
  return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND /*window*/, UINT /*filterMin*/, UINT /*filterMax*/) {
  MSG front;
  for (;;) {
    TakeHostEvents();
    if (FrontMessage(front)) {
      RemoveFront();
      break;
    }
    if (!host::CurrentHost().IsLive()) {  // a virtual clock cannot wait: an empty message
      front = MakeMessage(nullptr, WM_NULL, 0, 0);
      break;
    }
    // Polls about once a millisecond instead of spinning, so an idle program does not keep a
    // processor core busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (msg != nullptr) *msg = front;
  return front.message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* /*msg*/) { return FALSE; }  // the program reads no WM_CHAR

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  // WM_QUIT and the empty WM_NULL carry a null window, so they reach no procedure and give 0.
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD timeGetTime() { return host::CurrentHost().Milliseconds(); }

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  int x = 0, y = 0;
  host::CurrentHost().PointerPosition(x, y);
  point->x = x;
  point->y = y;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  host::CurrentHost().WarpPointer(x, y);
  return TRUE;
}

int ShowCursor(BOOL show) {
  int& count = State().cursorCount;
  count += show ? 1 : -1;
  // Hides and shows must balance: from 0, two FALSE calls give -2, and one TRUE call then gives
  // -1, which is still hidden.
  host::CurrentHost().ShowSystemCursor(count >= 0);
  return count;
}

int MessageBoxA(HWND /*window*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  host::CurrentHost().ShowMessage(caption != nullptr ? caption : "", text != nullptr ? text : "");
  return IDOK;
}

namespace win32 {

// Does not test alive, so the title can still be read after DestroyWindow.
std::string WindowTitle(HWND window) { return window != nullptr && window == State().window.get() ? window->title : ""; }

void ResetState() { State() = Win32State{}; }

}  // namespace win32
