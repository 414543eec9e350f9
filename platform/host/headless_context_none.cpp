// A build without a headless OpenGL context (the web port's offline host, under
// node): the offline host runs its clock, input and audio, and opening a window fails.
// The EGL handles of the header stay unused here.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "platform/host/headless_context.h"

namespace host {

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string& error) {
  error = "this build has no headless OpenGL context";
  return nullptr;
}

HeadlessContext::~HeadlessContext() = default;

}  // namespace host
