// The setup dialog shown before any window: display mode, device kind, triple
// buffering and windowed mode.
#pragma once

#include "app/display_settings.h"
#include "platform/win32/win32.h"

// Non-zero on OK (settings filled), 0 on Cancel or close.
int RunSetupDialog(HINSTANCE instance, DisplaySettings& settings);
