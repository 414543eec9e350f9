// The modules as the show will play them: the tracks of the playlist (the playlist
// file's, or the fixed ten), each read with libopenmpt and measured against the time
// its countdown gives it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "platform/crt/words.h"
#include "player/playlist_file.h"
#include "scene3ds/picture_probe.h"
#include "scene3ds/scene_findings.h"
#include "tools/content-check/findings_sources.h"
#include "tools/pack/module_info.h"

namespace contentcheck {
namespace {

// A module this much shorter than its playlist time leaves a silence worth a word
// (besides the tonearm's swing). A longer one plays on through the swing, 1.5 s, and
// is stopped then: it is reported when more than kCutSeconds are lost after that, as
// a module's last rows are often a silent ring-out that its duration counts.
constexpr double kSilenceSeconds = 3.0;
constexpr double kSweepSeconds = 1.5;
constexpr double kCutSeconds = 10.0;

std::string Clock(long seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

ActivePlaylist ReadPlaylist(const CheckedFolder& folder, Findings& findings) {
  std::string text;
  if (!crt::ReadDataFile(folder.Path(kPlaylistFile).c_str(), text)) return ActivePlaylist{};
  const PlaylistFile file = ParsePlaylistText(text);
  findings.insert(findings.end(), file.problems.begin(), file.problems.end());
  return ApplyPlaylistFile(file);
}

std::vector<uint8_t> ReadBytes(const std::string& dataFileName) {
  std::ifstream file(crt::ResolveDataPath(dataFileName.c_str()), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void CheckTrack(const CheckedFolder& folder, const TrackEntry& entry, int track, Findings& findings) {
  const std::string name = DisplayName(entry.fileName);
  const std::string number = std::to_string(track + 1);
  const std::string path = folder.Path(entry.fileName);
  if (!DataFileExists(path)) {
    findings.push_back(name + " is missing: track " + number + " is silent; its countdown and the tonearm go on");
    return;
  }
  const pack::ModuleInfo info = pack::ReadModuleInfo(ReadBytes(path));
  if (!info.loaded) {
    findings.push_back(name + " does not load as a module: track " + number +
                       " is silent; its countdown and the tonearm go on");
    return;
  }
  const long given = entry.minutes * 60L + entry.seconds;
  // Whole seconds rounded up, as scenotron-pack writes a module's length.
  const pack::TrackLength measured = pack::PlaylistLength(info.durationSeconds);
  const long plays = measured.minutes * 60L + measured.seconds;
  const std::string lengths =
      name + " plays " + Clock(plays) + " and the playlist gives track " + number + " " + Clock(given);
  if (info.durationSeconds < static_cast<double>(given) - kSilenceSeconds) {
    findings.push_back(lengths + ": " + Clock(given - plays) + " of silence follow it");
  } else if (info.durationSeconds > static_cast<double>(given) + kSweepSeconds + kCutSeconds) {
    const pack::TrackLength lost =
        pack::PlaylistLength(info.durationSeconds - static_cast<double>(given) - kSweepSeconds);
    findings.push_back(lengths + ": its last " + Clock(lost.minutes * 60L + lost.seconds) + " are cut off");
  }
}

}  // namespace

void CheckModules(const CheckedFolder& folder, Findings& findings) {
  const ActivePlaylist playlist = ReadPlaylist(folder, findings);
  for (int track = 0; track < playlist.trackCount; ++track) {
    CheckTrack(folder, playlist.tracks[static_cast<size_t>(track)], track, findings);
  }
}

}  // namespace contentcheck
