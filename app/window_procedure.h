// The main window's procedure and the message pump that runs it between frames.
#pragma once

#include "core/input_state.h"
#include "platform/win32/win32.h"

// The input table the window procedure writes. Set once by the program's owner before
// the window exists; the procedure ignores input while none is set.
void BindInputState(InputState* input);

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Handles every pending message without waiting. True when WM_QUIT was taken.
bool PumpMessages();
