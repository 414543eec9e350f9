// The optional playlist file "muza\playlist.txt": one line per track in menu order,
// "M:SS Title" (minutes 0..99, seconds 00..59, then blanks or tabs and the title,
// UTF-8); lines that start with '#' and blank lines are skipped. It gives the tracks'
// lengths and how many tracks the disk has; without it the fixed playlist holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/playlist.h"

inline constexpr const char* kPlaylistFile = "muza\\playlist.txt";
// How the file is named in messages, as a user sees it on disk.
inline constexpr const char* kPlaylistFileLabel = "muza/playlist.txt";

struct PlaylistFileTrack {
  bool valid = false;  // false: the line is malformed and the track keeps its fixed length
  int32_t minutes = 0;
  int32_t seconds = 0;
  std::string title;   // may be empty
};

struct PlaylistFile {
  std::vector<PlaylistFileTrack> tracks;  // at most kTrackCount
  // One line each, "muza/playlist.txt:LINE: what is wrong", in file order.
  std::vector<std::string> problems;
};

// Parses the file's text. Carriage returns before line ends and a UTF-8 byte-order
// mark are ignored. A malformed line still takes its track's place; track lines past
// the tenth are reported and dropped.
PlaylistFile ParsePlaylistText(std::string_view text);

// The fixed playlist with the file's lengths where its lines are valid, and as many
// tracks as the file has lines (the fixed ten when it has none).
ActivePlaylist ApplyPlaylistFile(const PlaylistFile& file);

// Reads "muza\playlist.txt" from the working directory; an absent file gives the fixed
// playlist. Each problem goes to standard error on a line of its own.
ActivePlaylist ReadPlaylistFile();

// One line of the file, "M:SS Title" with its line end.
std::string FormatPlaylistLine(int32_t minutes, int32_t seconds, std::string_view title);
