// The ten tracks of the show, in menu order, with the length the countdown starts
// from for each (the module's own length is never asked for).
#pragma once

#include <array>
#include <cstdint>

struct TrackEntry {
  const char* fileName;  // data-file name, relative to the working directory
  int32_t minutes;
  int32_t seconds;
};

inline constexpr int kTrackCount = 10;

using Playlist = std::array<TrackEntry, kTrackCount>;

inline constexpr Playlist kPlaylist = {{
    {"muza\\01.xm", 5, 36},
    {"muza\\02.xm", 3, 42},
    {"muza\\03.xm", 4, 52},
    {"muza\\04.xm", 4, 59},
    {"muza\\05.xm", 5, 46},
    {"muza\\06.xm", 4, 24},
    {"muza\\07.xm", 5, 22},
    {"muza\\08.xm", 3, 38},
    {"muza\\09.xm", 3, 17},
    {"muza\\10.xm", 3, 0},
}};

// The playlist a show plays: the first `trackCount` rows of `tracks` (1..10), the
// fixed table unless a playlist file gave other lengths or fewer tracks
// (player/playlist_file.h). After the last track the first one follows.
struct ActivePlaylist {
  int32_t trackCount = kTrackCount;
  Playlist tracks = kPlaylist;
};
