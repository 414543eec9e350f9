// The main window's two modes: a framed window, which the user can resize and
// maximise, and a borderless window covering the display. The device's back buffer
// keeps its size in both; Present scales it into the window with its aspect ratio
// kept, and the cursor calls map the pointer through the same scaling.
#pragma once

#include "platform/win32/win32.h"

// F11 and Alt+Enter: from the framed window to the covering one, or back to the framed
// window of its earlier size.
void ToggleFullScreen(HWND window);
