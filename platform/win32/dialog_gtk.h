// The live host's dialog: a modal GTK 3 window laid out from the dialog template,
// mirroring the Dialog's state and turning the user's moves into Dialog calls.
#pragma once

#include "platform/win32/dialog_model.h"

namespace win32 {

// Sends WM_INITDIALOG, shows the dialog centred on the screen and returns once it has
// ended and its window is gone: the value given to EndDialog, or −1 (with the reason
// on standard error) when there is no display to show it on.
INT_PTR RunGtkDialog(Dialog& dialog, LPARAM initParam);

}  // namespace win32
