// scene3ds_reference_counts FILE...: prints what this reader, lib3ds and assimp make
// of each file, one line each.
#include <iostream>

#include "tests/scene3ds/reference_counts.h"

namespace {

void Print(const char* reader, const std::optional<SceneCounts>& counts) {
  std::cout << "  " << reader << ": ";
  if (counts) {
    std::cout << *counts << "\n";
  } else {
    std::cout << "not read\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::cout << argv[i] << "\n";
    Print("own   ", OwnCounts(argv[i]));
    Print("lib3ds", Lib3dsCounts(argv[i]));
    Print("assimp", AssimpCounts(argv[i]));
  }
  return 0;
}
