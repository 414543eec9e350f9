// scenotron-icon DIR: writes the program's icon as DIR/scenotron-48.png, -128 and -256.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "packaging/icon/record_icon.h"
#include "tools/assetgen/image_files.h"

// Returns 2 for wrong usage, 1 at the first file that cannot be written, leaving earlier ones in
// place, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: scenotron-icon DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code failure;
  // The error is not examined here; without a usable directory, the first write below fails and
  // reports it.
  std::filesystem::create_directories(dir, failure);
  for (const int size : {48, 128, 256}) {
    const std::filesystem::path file = dir / ("scenotron-" + std::to_string(size) + ".png");
    const assetgen::Bytes png = assetgen::EncodePng(packaging::RecordIcon(size));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing pushes buffered bytes out before the test, which also catches a failed open or
    // write.
    if (!out.flush()) {
      std::fprintf(stderr, "scenotron-icon: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
