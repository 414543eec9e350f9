// assetgen: writes the demo disk's data folder from code.
//   assetgen --out DIR [--contact-sheet FILE.png]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/content_set.h"
#include "tools/assetgen/data_folder.h"
#if SCN_ASSETGEN_HAS_MUSIC
#include "tools/assetgen/music/modules.h"
#endif

namespace {

constexpr const char* kUsage = "usage: assetgen --out DIR [--contact-sheet FILE.png]\n";

struct Options {
  std::string out;
  std::string contactSheet;
};

// Fails on an unknown argument, an option without a value, or a missing or empty --out. A repeated
// option keeps its last value.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The next argument is taken as the value whatever it looks like: "--out --contact-sheet" sets
    // the folder to "--contact-sheet".
    if ((arg == "--out" || arg == "--contact-sheet") && i + 1 < argc) {
      (arg == "--out" ? options.out : options.contactSheet) = argv[++i];
    } else {
      return false;
    }
  }
  return !options.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    // Exit code 2 means wrong usage; failures while generating return 1.
    return 2;
  }
  try {
    assetgen::DataFolder folder(options.out);
    assetgen::WriteContentSet(folder);
#if SCN_ASSETGEN_HAS_MUSIC
    std::string error;
    if (!assetgen::WriteModules(options.out, error)) {
      std::fprintf(stderr, "assetgen: music: %s\n", error.c_str());
      return 1;
    }
#endif
    // Has to come after WriteContentSet, because the folder gathers its thumbnails while pictures
    // are being written.
    if (!options.contactSheet.empty()) {
      const assetgen::Bytes png = assetgen::EncodePng(assetgen::ContactSheet(folder.thumbnails()));
      std::ofstream file(options.contactSheet, std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      // A failed open also leaves the stream in a failed state, so this one test covers both
      // opening and writing.
      if (!file) throw std::runtime_error("cannot write " + options.contactSheet);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
