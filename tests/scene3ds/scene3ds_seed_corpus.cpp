// Writes the test fixtures as seed files for the fuzz target: scene3ds_seed_corpus DIR.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/scene3ds/malformed_files.h"
#include "tests/scene3ds/sample_scenes.h"

namespace {

// Each fixture becomes one binary file. A failed open or close makes WriteSeed return false, and
// main turns that into exit code 1 after trying the remaining fixtures.
bool WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "scene3ds_seed_corpus: cannot write %s\n", path.c_str());
    return false;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scene3ds_seed_corpus DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = WriteSeed(dir + "/golden.3ds", GoldenScene());
  for (const MalformedFile& file : MalformedFiles()) {
    // The call stands left of && so that an earlier failure never keeps a later seed from being
    // written.
    ok = WriteSeed(dir + "/" + file.name + ".3ds", file.bytes) && ok;
  }
  return ok ? 0 : 1;
}
