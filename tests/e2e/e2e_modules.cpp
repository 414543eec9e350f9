// Writes the end-to-end test's two modules into the folder given: "harbour.xm"
// ("Glass Harbour", about a minute) and "amber.mod" ("Amber Mod", 7.7 s).
#include <cstdio>
#include <string>

#include "tests/pack/module_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: e2e_modules DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const bool ok = pack_fixture::WriteFile(dir + "/harbour.xm", pack_fixture::Xm("Glass Harbour", 64, 8).bytes) &&
                  pack_fixture::WriteFile(dir + "/amber.mod", pack_fixture::Mod("Amber Mod").bytes);
  if (!ok) std::fprintf(stderr, "e2e_modules: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
