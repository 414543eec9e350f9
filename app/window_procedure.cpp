#include "app/window_procedure.h"

namespace {
InputState* g_input = nullptr;

void SetKey(WPARAM code, int32_t down) {
  if (g_input != nullptr && code < 256) g_input->keys[code] = down;
}
}  // namespace

void BindInputState(InputState* input) { g_input = input; }

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      SetKey(wParam, 1);
      break;
    case WM_KEYUP:
      SetKey(wParam, 0);
      break;
    case WM_LBUTTONDOWN:
      if (g_input != nullptr) g_input->leftButton = 1;
      break;
    case WM_LBUTTONUP:
      if (g_input != nullptr) g_input->leftButton = 0;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) == 1) {
    if (GetMessageA(&msg, nullptr, 0, 0) == 0) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return false;
}
