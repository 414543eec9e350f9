#include "app/window_procedure.h"

#include "app/window_mode.h"

namespace {

InputState* g_input = nullptr;

// A key or the button released in the same pump pass in which it went down stays
// down until the next pass begins, so that the frame between the two passes sees the
// press once. Indices 0..255 are keys; kButton is the left button.
constexpr int kButton = 256;
struct PressLatch {
  bool downThisPass[257] = {};
  bool releaseLater[257] = {};
};
PressLatch g_latch;

int32_t* Entry(int index) {
  if (g_input == nullptr) return nullptr;
  return index == kButton ? &g_input->leftButton : &g_input->keys[index];
}

bool IsFirstPress(LPARAM lParam) { return (lParam & KF_REPEAT_BIT) == 0; }

// An auto-repeat keeps the entry down but is no new press.
void Press(int index, bool firstPress = true) {
  int32_t* entry = Entry(index);
  if (entry == nullptr) return;
  *entry = 1;
  if (!firstPress) return;
  g_latch.downThisPass[index] = true;
  g_latch.releaseLater[index] = false;
}

void Release(int index) {
  int32_t* entry = Entry(index);
  if (entry == nullptr) return;
  if (g_latch.downThisPass[index]) {
    g_latch.releaseLater[index] = true;
  } else {
    *entry = 0;
  }
}

// The start of a pump pass: the frame before it has seen every press.
void ReleaseSeenPresses() {
  for (int index = 0; index <= kButton; ++index) {
    int32_t* entry = Entry(index);
    if (g_latch.releaseLater[index] && entry != nullptr) *entry = 0;
  }
  g_latch = PressLatch{};
}

}  // namespace

void BindInputState(InputState* input) {
  g_input = input;
  g_latch = PressLatch{};
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      if (wParam < 256) Press(static_cast<int>(wParam), IsFirstPress(lParam));
      if (wParam == VK_F11 && IsFirstPress(lParam)) ToggleFullScreen(window);
      break;
    case WM_KEYUP:
      if (wParam < 256) Release(static_cast<int>(wParam));
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_RETURN && (lParam & KF_ALTDOWN_BIT) != 0 && IsFirstPress(lParam)) ToggleFullScreen(window);
      break;
    case WM_LBUTTONDOWN:
      Press(kButton);
      break;
    case WM_LBUTTONUP:
      Release(kButton);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool PumpMessages() {
  ReleaseSeenPresses();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) == 1) {
    if (GetMessageA(&msg, nullptr, 0, 0) == 0) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return false;
}
