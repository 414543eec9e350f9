#include "app/setup_dialog.h"

int RunSetupDialog(HINSTANCE /*instance*/, DisplaySettings& settings) {
  // Until the dialog exists the program runs at 1024 × 768 in a window.
  settings = DisplaySettings{};
  return 1;
}
