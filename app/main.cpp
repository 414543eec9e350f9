// scenotron: the music disk, on the live host.
#include <memory>

#include "app/program.h"
#include "platform/host/live_host.h"

int main() {
  host::LiveHost live;
  host::SetCurrentHost(&live);
  const auto program = std::make_unique<Program>();
  const int code = program->WinMain(GetModuleHandleA(nullptr));
  host::SetCurrentHost(nullptr);
  return code;
}
