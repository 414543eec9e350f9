// The main window's procedure and the message pump that runs it between frames.
#pragma once

#include "core/input_state.h"
#include "platform/win32/win32.h"

// The input table the window procedure writes. Set once by the program's owner before
// the window exists; the procedure ignores input while none is set.
void BindInputState(InputState* input);

// Writes the input table from key and left-button messages; F11 and Alt+Enter switch
// the window between framed and full screen (window_mode.h).
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Handles every pending message without waiting. True when WM_QUIT was taken. A key
// or click pressed and released within one pass is released only when the next pass
// begins, so the frame in between still sees it once.
bool PumpMessages();
