// Test-only: runs the setup dialog on the live host, as the program does first, and
// prints what it gave: "result R" and, after OK, the display settings as
// "width W height H format F backBuffers N windowed 0|1 hardwareVertexProcessing 0|1".
// Exit code 0 when the dialog ran (OK or Cancel), 1 when it could not be shown.
#include <cstdio>

#include "app/setup_dialog.h"
#include "platform/host/live_host.h"

int main() {
  host::LiveHost live;
  host::SetCurrentHost(&live);
  DisplaySettings settings;
  SetupPreselection dialogDefaults;
  const int result = RunSetupDialog(GetModuleHandleA(nullptr), settings, dialogDefaults);
  std::printf("result %d\n", result);
  if (result == 1) {
    std::printf("width %u height %u format %d backBuffers %u windowed %d hardwareVertexProcessing %d\n",
                settings.width, settings.height, static_cast<int>(settings.format), settings.backBufferCount,
                settings.windowed ? 1 : 0, settings.hardwareVertexProcessing ? 1 : 0);
  }
  std::fflush(stdout);
  host::SetCurrentHost(nullptr);
  return result < 0 ? 1 : 0;
}
