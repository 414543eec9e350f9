// Fuzzes the text of "muza\playlist.txt": the line parser and the playlist it makes,
// whose every length must be one the countdown can run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "player/playlist_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PlaylistFile file = ParsePlaylistText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (file.tracks.size() > static_cast<size_t>(kTrackCount)) __builtin_trap();
  const ActivePlaylist playlist = ApplyPlaylistFile(file);
  if (playlist.trackCount < 1 || playlist.trackCount > kTrackCount) __builtin_trap();
  for (const TrackEntry& track : playlist.tracks) {
    if (track.minutes < 0 || track.minutes > 99 || track.seconds < 0 || track.seconds > 59) __builtin_trap();
    if (track.minutes == 0 && track.seconds == 0) __builtin_trap();
  }
  return 0;
}
