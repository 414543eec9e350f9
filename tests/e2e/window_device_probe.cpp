// Test-only: makes the program's window and device on the live host from the settings
// given as "W H windowed(0|1)", then answers commands on standard input, one a line:
//   get   → "cursor X Y": GetCursorPos after the pending events are taken
//   home  → SetCursorPos(0, 0), then "ok"
//   quit  → ends with exit code 0
// It prints "ready" once the window and the device exist (exit code 1 if they cannot).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/show.h"
#include "app/window_and_device.h"
#include "platform/host/live_host.h"

namespace {

// Lets the window take the host's events for a moment, so the pointer reading is fresh.
void TakeEvents() {
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: window_device_probe W H windowed\n", stderr);
    return 2;
  }
  host::LiveHost live;
  host::SetCurrentHost(&live);
  auto show = std::make_unique<Show>();
  show->display.width = static_cast<uint32_t>(std::atoi(argv[1]));
  show->display.height = static_cast<uint32_t>(std::atoi(argv[2]));
  show->display.windowed = std::atoi(argv[3]) != 0;
  show->display.backBufferCount = 2;
  if (CreateWindowAndDevice(GetModuleHandleA(nullptr), *show) != 1) return 1;
  show->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204080, 1.0f, 0);
  show->device->Present(nullptr, nullptr, nullptr, nullptr);
  std::printf("ready\n");
  std::fflush(stdout);
  std::string command;
  while (std::getline(std::cin, command) && command != "quit") {
    TakeEvents();
    if (command == "get") {
      POINT point{};
      GetCursorPos(&point);
      std::printf("cursor %d %d\n", static_cast<int>(point.x), static_cast<int>(point.y));
    } else if (command == "home") {
      SetCursorPos(0, 0);
      TakeEvents();
      std::printf("ok\n");
    }
    std::fflush(stdout);
  }
  show.reset();
  host::SetCurrentHost(nullptr);
  return 0;
}
