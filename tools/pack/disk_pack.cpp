/*
 * Builds the disk's folder in two stages: everything is read, measured and checked first, and
 * writing begins only when no mistake was found. Each module travels as a Track, whose title and
 * length feed the label, the playlist and the closing printout alike, so the three agree. The demo
 * content is laid down first and the user's files go over it. Checking helpers report on `err` and
 * return false; writing helpers throw, and PackDisk turns that into a line and a result of 1.
 */
#include "tools/pack/disk_pack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "player/playlist_file.h"
#include "tools/assetgen/content_set.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMaxMinutes = 99;
constexpr const char* kTool = "scenotron-pack: ";

// Keeps the bytes from reading to writing, so the file put on the disk is the very one that was
// measured.
struct Track {
  std::string path;
  std::vector<uint8_t> bytes;
  ModuleInfo info;
  TrackLength length;
  std::string title;
};

// On an error file_size gives a huge value, so `ec` is tested before the resize. An empty file
// passes and is left for ReadModuleInfo to judge.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  std::ifstream file(path, std::ios::binary);
  if (ec || !file) return false;
  bytes.resize(static_cast<size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// "01" for track index 0.
std::string TrackNumber(size_t index) {
  const std::string number = std::to_string(index + 1);
  return number.size() < 2 ? "0" + number : number;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string LengthText(const TrackLength& length) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", length.minutes, length.seconds);
  return text;
}

// Reads and measures every module; false (with a line on `err` for each) when one
// cannot be read, does not play, or is too long for the playlist.
bool ReadTracks(const PackOptions& options, std::vector<Track>& tracks, std::ostream& err) {
  // Only noted, not returned at once, so that one run names every bad module.
  bool ok = true;
  for (const std::string& path : options.modules) {
    Track track;
    track.path = path;
    if (!ReadBytes(path, track.bytes)) {
      err << kTool << path << ": cannot be read\n";
      ok = false;
      continue;
    }
    track.info = ReadModuleInfo(track.bytes);
    track.length = PlaylistLength(track.info.durationSeconds);
    // Asked first, because a module that did not load also has duration 0 and would otherwise get
    // the message about playing for no time.
    if (!track.info.loaded) {
      err << kTool << path << ": not a module libopenmpt plays (" << track.info.error << ")\n";
      ok = false;
    } else if (track.info.durationSeconds <= 0) {
      err << kTool << path << ": plays for no time at all\n";
      ok = false;
    } else if (track.length.minutes > kMaxMinutes) {
      // Judged on the rounded length: 5999.0 s is 99:59 and fits, while 5999.2 s rounds up to 6000
      // s, which is 100:00, and is refused.
      err << kTool << path << ": plays for " << LengthText(track.length) << ", longer than the playlist's 99:59\n";
      ok = false;
    }
    track.title = TrackTitle(track.info, path);
    tracks.push_back(std::move(track));
  }
  return ok;
}

bool CheckInputs(const PackOptions& options, std::ostream& err) {
  bool ok = true;
  std::error_code ec;
  // An output folder that does not exist passes, as does an empty one. Since it holds nothing at
  // the start, the overwriting copies further down replace only what this run wrote.
  if (fs::exists(options.outDir, ec) && (!fs::is_directory(options.outDir, ec) || !fs::is_empty(options.outDir, ec))) {
    err << kTool << options.outDir << ": is not an empty folder; give one that does not exist yet or is empty\n";
    ok = false;
  }
  if (!options.picturesDir.empty() && !fs::is_directory(options.picturesDir, ec)) {
    err << kTool << options.picturesDir << ": is not a folder\n";
    ok = false;
  }
  if (!options.sceneFile.empty() && !fs::is_regular_file(options.sceneFile, ec)) {
    err << kTool << options.sceneFile << ": is not a file\n";
    ok = false;
  }
  return ok;
}

void WriteFile(const fs::path& path, const void* data, size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// File number and track line both follow the index: the third module becomes 03.xm and gets the
// third track line. The extension is .xm whatever the module's own format.
void WriteMusic(const fs::path& out, const std::vector<Track>& tracks) {
  std::string playlist = "# The disk's tracks, one a line: M:SS Title (written by scenotron-pack)\n";
  for (size_t i = 0; i < tracks.size(); ++i) {
    WriteFile(out / "muza" / (TrackNumber(i) + ".xm"), tracks[i].bytes.data(), tracks[i].bytes.size());
    playlist += FormatPlaylistLine(tracks[i].length.minutes, tracks[i].length.seconds, tracks[i].title);
  }
  WriteFile(out / "muza" / "playlist.txt", playlist.data(), playlist.size());
}

bool IsPicture(const fs::path& path) {
  const std::string ext = Lower(path.extension().string());
  return ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".tga" || ext == ".png";
}

// The scene as "!models\Scene.3ds", with the pictures beside it (its texture maps).
void CopyScene(const fs::path& out, const fs::path& scene) {
  fs::copy_file(scene, out / "!models" / "Scene.3ds", fs::copy_options::overwrite_existing);
  // A bare file name has no parent path; its pictures are then looked for in the current folder.
  const fs::path folder = scene.has_parent_path() ? scene.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && IsPicture(entry.path())) {
      fs::copy_file(entry.path(), out / "!models" / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
}

// Every picture of the disk whose name (in any case) a file in `pictures` has is
// replaced by that file; files that match none are named on `err`.
void ReplacePictures(const fs::path& out, const fs::path& pictures, std::ostream& err) {
  // Keyed by the lower-case name with its extension, so MENU.JPG finds Menu.jpg but menu.png does
  // not.
  std::map<std::string, fs::path> written;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
    if (entry.is_regular_file() && IsPicture(entry.path())) written[Lower(entry.path().filename().string())] = entry.path();
  }
  std::vector<fs::path> given;
  for (const fs::directory_entry& entry : fs::directory_iterator(pictures)) {
    if (entry.is_regular_file()) given.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the messages, and the winner among names that
  // differ only in case, the same on each run.
  std::sort(given.begin(), given.end());
  for (const fs::path& picture : given) {
    const auto match = written.find(Lower(picture.filename().string()));
    if (match == written.end()) {
      err << kTool << picture.string() << ": the disk has no picture of that name; left out\n";
      continue;
    }
    fs::copy_file(picture, match->second, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

std::string TrackTitle(const ModuleInfo& info, const std::string& modulePath) {
  std::string title = info.title.empty() ? fs::path(modulePath).stem().string() : info.title;
  // A line break in a title would split its playlist line. Bytes from 0x80 up stay, which keeps
  // UTF-8 characters whole.
  for (char& c : title) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return title;
}

int PackDisk(const PackOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<Track> tracks;
  const bool inputsOk = CheckInputs(options, err);
  // ReadTracks stands first so that it runs even after CheckInputs failed; mistakes of both kinds
  // are then listed in one run.
  if (!ReadTracks(options, tracks, err) || !inputsOk) return 1;
  try {
    const fs::path root = options.outDir;
    assetgen::DiskLabel label;
    if (!options.title.empty()) label.title = options.title;
    label.tracks.clear();
    for (const Track& track : tracks) label.tracks.push_back({track.title, track.length.minutes, track.length.seconds});
    assetgen::DataFolder folder(root);
    assetgen::WriteContentSet(folder, label);
    WriteMusic(root, tracks);
    if (!options.sceneFile.empty()) CopyScene(root, options.sceneFile);
    // Comes last because it lists what is on the disk by then, including pictures that came with
    // the scene.
    if (!options.picturesDir.empty()) ReplacePictures(root, options.picturesDir, err);
  } catch (const std::exception& e) {
    err << kTool << e.what() << "\n";
    return 1;
  }
  for (size_t i = 0; i < tracks.size(); ++i) {
    const Track& track = tracks[i];
    out << TrackNumber(i) << "  " << track.title << "  " << LengthText(track.length) << "  " << track.info.formatName << " ("
        << track.info.format << ")\n";
  }
  return 0;
}

}  // namespace pack
