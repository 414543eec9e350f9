/*
 * Damages content files in repeatable ways and sorts them into groups, so that a caller can
 * combine files with faults. ContentFiles lists the paths, GroupOf and InQuickSet classify them,
 * and ApplyFault changes one file on disk. Paths are relative to the data folder, use forward
 * slashes and are compared with case. Separately, ChunkBoundaries finds the offsets in a 3DS file
 * at which chunks begin and end.
 */
#include "tests/reliability/content_faults.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace reliability {
namespace {

// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Makes the random bytes depend on the file's name alone, so a failing case can be repeated
// exactly.
uint32_t NameSeed(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

// Little-endian, built from the highest byte down. The caller must make sure that four bytes exist
// at the offset.
uint32_t LoadU32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// Chunks whose data is sub-chunks, after `skip` bytes of fields (a NUL-terminated
// name for the named object: skip is then the name's length plus one).
bool HoldsSubChunks(uint16_t id) {
  static const std::set<uint16_t> containers = {0x4D4D, 0x3D3D, 0x4000, 0x4100, 0x4600, 0x4700, 0xAFFF,
                                                0xA010, 0xA020, 0xA030, 0xA040, 0xA041, 0xA050, 0xA200,
                                                0xA210, 0xB000, 0xB002, 0xB003, 0xB004, 0xB005, 0xB006,
                                                0xB007};
  return containers.count(id) != 0;
}

// Walks the chunks in [begin, end) and descends into containers, recording offsets below `within`.
// A header is a two-byte id and a four-byte length that includes the header. A chunk of length 20
// at 0 holding one of length 14 at 6 gives 0, 6 and 20; with `within` at 16 the 20 is left out.
// The set absorbs repeats, since the end of one chunk is often the start of the next.
void CollectBoundaries(const std::string& bytes, size_t begin, size_t end, size_t within, std::set<size_t>& out) {
  size_t at = begin;
  while (at + 6 <= end && at < within) {
    const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
    const uint32_t length = LoadU32(bytes, at + 2);
    // A length below 6 cannot cover its own header, and 0 would keep the loop in place forever. A
    // chunk reaching past its parent ends the walk at this level; offsets already found are kept.
    if (length < 6 || at + length > end) return;
    out.insert(at);
    if (at + length < within) out.insert(at + length);
    if (HoldsSubChunks(id)) {
      size_t data = at + 6;
      // This chunk's data begins with a name, so its sub-chunks start after the terminating zero.
      // The zero must lie inside the chunk, or the name would run into the next one.
      if (id == 0x4000) {
        const size_t nul = bytes.find('\0', data);
        if (nul == std::string::npos || nul >= at + length) return;
        data = nul + 1;
      }
      CollectBoundaries(bytes, data, at + length, within, out);
    }
    at += length;
  }
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

const std::vector<Fault>& AllFaults() {
  static const std::vector<Fault> faults = {Fault::Removed, Fault::Truncated,   Fault::Randomised, Fault::Folder,
                                            Fault::Fifo,    Fault::DevZeroLink, Fault::TenTimes};
  return faults;
}

bool FaultIsReported(Fault fault) {
  // These three put something other than a regular file at the path; the other faults leave a
  // regular file or nothing.
  return fault == Fault::Folder || fault == Fault::Fifo || fault == Fault::DevZeroLink;
}

std::vector<size_t> ChunkBoundaries(const std::string& bytes, size_t within) {
  // Offset 0 is included even when the bytes are empty or hold no valid chunk. The result is
  // sorted and free of duplicates.
  std::set<size_t> boundaries = {0};
  CollectBoundaries(bytes, 0, bytes.size(), within, boundaries);
  return {boundaries.begin(), boundaries.end()};
}

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::Removed: return "removed";
    case Fault::Truncated: return "truncated";
    case Fault::Randomised: return "random";
    case Fault::Folder: return "folder";
    case Fault::Fifo: return "fifo";
    case Fault::DevZeroLink: return "devzero";
    case Fault::TenTimes: return "tentimes";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

const std::vector<std::string>& GroupNames() {
  static const std::vector<std::string> names = {
      "scenes", "scene_textures", "covers", "menu", "alpha_pictures", "authors",
      "greetings", "pulses", "bitmaps", "settings", "music"};
  return names;
}

// The order of the tests matters: extensions come first, so "!textures/Window.tga" is an alpha
// picture whatever its folder. "!textures/!greets.jpg" belongs to the authors and does not match
// the greetings prefix because of its second exclamation mark. A path that fits no group gives
// nullopt.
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

bool InQuickSet(const std::string& path, Fault fault) {
  static const std::vector<std::string> standIns = {
      "!models/Scene.3ds", "!textures/Menu.jpg", "!textures/Window.tga", "point.bmp", "Engine.cfg",
      kRunCounterFile, "muza/01.xm", "muza/04.xm"};
  // Removing, truncating and randomising use the wider list below; the other faults are limited to
  // these eight files, all of which are in that list too.
  if (fault != Fault::Removed && fault != Fault::Truncated && fault != Fault::Randomised) {
    return std::find(standIns.begin(), standIns.end(), path) != standIns.end();
  }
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
    // The run counter is skipped here and added once below, so the list is the same whether or not
    // the folder already has one.
    if (path != "engine.log" && path != kRunCounterFile) files.push_back(path);
  }
  files.push_back(kRunCounterFile);
  // Directory iteration has no fixed order; sorting keeps the list the same from one machine to
  // the next.
  std::sort(files.begin(), files.end());
  return files;
}

void ApplyFault(const fs::path& file, const std::string& relativePath, Fault fault) {
  // Read before the switch, while the file still exists. For a missing file this throws, so the
  // caller has to create it first.
  const uintmax_t size = fs::file_size(file);
  switch (fault) {
    case Fault::Removed:
      fs::remove(file);
      break;
    case Fault::Truncated:
      // Rounds down: 7 bytes become 3, and a file of one byte becomes empty.
      fs::resize_file(file, size / 2);
      break;
    case Fault::Randomised: {
      // The C++ standard fixes this generator's sequence, so a name and size give the same bytes
      // with any library. The size is unchanged; only the content is lost.
      std::mt19937 random(NameSeed(relativePath));
      std::string bytes(static_cast<size_t>(size), '\0');
      for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
      Write(file, bytes);
      break;
    }
    case Fault::Folder:
      // The file has to go first, here and in the next two cases, because a folder, FIFO or link
      // cannot be created over an existing name.
      fs::remove(file);
      fs::create_directory(file);
      break;
    case Fault::Fifo:
      fs::remove(file);
      // A plain open of a FIFO for reading blocks until something opens it for writing, so a
      // reader that does not check the file type hangs.
      if (::mkfifo(file.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + file.string());
      break;
    case Fault::DevZeroLink:
      fs::remove(file);
      // Reading /dev/zero never reaches an end, so a reader without a size limit goes on forever.
      fs::create_symlink("/dev/zero", file);
      break;
    case Fault::TenTimes: {
      // The content is read completely before Write truncates the same file. The copies follow one
      // another, so the file still begins with its valid original content.
      const std::string once = ReadAll(file);
      std::string tenTimes;
      for (int i = 0; i < 10; ++i) tenTimes += once;
      Write(file, tenTimes);
      break;
    }
  }
}

}  // namespace reliability
