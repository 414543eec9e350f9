#include "tests/reliability/content_faults.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace reliability {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

uint32_t NameSeed(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

}  // namespace

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::Removed: return "removed";
    case Fault::Truncated: return "truncated";
    case Fault::Randomised: return "random";
  }
  return "?";
}

const std::vector<std::string>& GroupNames() {
  static const std::vector<std::string> names = {
      "scenes", "scene_textures", "covers", "menu", "alpha_pictures", "authors",
      "greetings", "pulses", "bitmaps", "settings", "music"};
  return names;
}

std::optional<std::string> GroupOf(const std::string& path) {
  if (EndsWith(path, ".3ds")) return "scenes";
  if (EndsWith(path, ".xm")) return "music";
  if (EndsWith(path, ".tga")) return "alpha_pictures";
  if (EndsWith(path, ".bmp")) return "bitmaps";
  if (EndsWith(path, ".cfg") || path == kRunCounterFile) return "settings";
  if (StartsWith(path, "!models/") && EndsWith(path, ".jpg")) return "scene_textures";
  if (StartsWith(path, "!textures/vinyx")) return "covers";
  if (path == "!textures/Menu.jpg" || path == "!textures/Selected.jpg") return "menu";
  if (StartsWith(path, "!textures/author") || path == "!textures/!greets.jpg") return "authors";
  if (StartsWith(path, "!textures/greet")) return "greetings";
  if (StartsWith(path, "!textures/pulse")) return "pulses";
  return std::nullopt;
}

bool InQuickSet(const std::string& path) {
  static const std::vector<std::string> quick = {
      "!models/Scene.3ds", "!models/Obj1.3ds", "!models/vinyl.jpg", "!textures/vinyxc.jpg",
      "!textures/Menu.jpg", "!textures/Window.tga", "!textures/cursor.tga", "!textures/author1.jpg",
      "!textures/greet01.jpg", "!textures/pulse1.jpg",
      "point.bmp", "Engine.cfg", "emitter1.cfg", kRunCounterFile, "muza/01.xm", "muza/04.xm"};
  return std::find(quick.begin(), quick.end(), path) != quick.end();
}

std::vector<std::string> ContentFiles(const fs::path& data) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), data).generic_string();
    if (path != "engine.log" && path != kRunCounterFile) files.push_back(path);
  }
  files.push_back(kRunCounterFile);
  std::sort(files.begin(), files.end());
  return files;
}

void ApplyFault(const fs::path& file, const std::string& relativePath, Fault fault) {
  const uintmax_t size = fs::file_size(file);
  switch (fault) {
    case Fault::Removed:
      fs::remove(file);
      break;
    case Fault::Truncated:
      fs::resize_file(file, size / 2);
      break;
    case Fault::Randomised: {
      std::mt19937 random(NameSeed(relativePath));
      std::string bytes(static_cast<size_t>(size), '\0');
      for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
      std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      break;
    }
  }
}

}  // namespace reliability
