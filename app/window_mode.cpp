/*
 * Swaps the window's style, whose WS_POPUP bit is the mode, then has SetWindowPos apply the new
 * frame.
 */
#include "app/window_mode.h"

void ToggleFullScreen(HWND window) {
  const bool covering = (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_POPUP) != 0;
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>((covering ? WS_OVERLAPPEDWINDOW : WS_POPUP) | WS_VISIBLE));
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}
