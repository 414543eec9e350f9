/*
 * Composes each module in memory from its track style and stores the serialized bytes as a file.
 * The folder is created first, then modules are handled one at a time, and the first failure ends
 * the run, leaving the files written so far on disk.
 */
#include "tools/assetgen/music/modules.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/assetgen/music/composer.h"
#include "tools/assetgen/music/track_style.h"

namespace assetgen {

std::vector<uint8_t> BuildModule(int index) {
  const auto& styles = music::TrackStyles();
  if (index < 0 || index >= static_cast<int>(styles.size())) throw std::out_of_range("no such module");
  return xm::SerializeModule(music::ComposeModule(styles[static_cast<size_t>(index)]));
}

bool WriteModules(const std::string& dataDir, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(dataDir) / "muza";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  for (int i = 0; i < kModuleCount; ++i) {
    char name[8];
    // File names count from 1: index 0 becomes 01.xm, and 10.xm with its terminator takes 6 of the
    // 8 bytes.
    std::snprintf(name, sizeof name, "%02d.xm", i + 1);
    const std::filesystem::path file = folder / name;
    std::vector<uint8_t> bytes;
    try {
      bytes = BuildModule(i);
    } catch (const std::exception& e) {
      error = "cannot compose " + file.string() + ": " + e.what();
      return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so one test covers a failed open, a failed write and a failed final
    // flush.
    if (!out) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace assetgen
