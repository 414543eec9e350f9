// A program for the test of scripts/web/browser-test.mjs, doing what its first argument
// says: "exit N" prints a line to each stream and returns N; "abort" aborts; "gl-error"
// makes the page's WebGL 2 context and gives it an unknown capability, then returns 0.
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/host/headless_context.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) {
    std::printf("to standard output\n");
    std::fprintf(stderr, "to standard error\n");
    return std::atoi(argv[2]);
  }
  if (argc >= 2 && std::strcmp(argv[1], "abort") == 0) std::abort();
  if (argc >= 2 && std::strcmp(argv[1], "gl-error") == 0) {
    std::string error;
    const std::unique_ptr<host::HeadlessContext> context = host::HeadlessContext::Create(error);
    if (context == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 3;
    }
    glEnable(0x1234);
    return 0;
  }
  std::fprintf(stderr, "usage: browser_test_fixture exit N | abort | gl-error\n");
  return 2;
}
