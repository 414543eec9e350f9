/*
 * Keeps the process's one host pointer without owning it; CurrentHost aborts until SetCurrentHost
 * has set one.
 */
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {
Host* g_host = nullptr;
}  // namespace

Host& CurrentHost() {
  if (g_host == nullptr) {
    std::fputs("scenotron: no host set up\n", stderr);
    std::abort();
  }
  return *g_host;
}

void SetCurrentHost(Host* host) { g_host = host; }

}  // namespace host
