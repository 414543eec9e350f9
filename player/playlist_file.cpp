/*
 * Turns the optional playlist text into the playlist that plays, in two stages. Parsing makes one
 * entry per track line, valid or not, and collects messages; applying lays the valid lengths over
 * the fixed table by position. A malformed line therefore costs only its own length and never the
 * rest of the file. Titles stay in the parsed form and do not reach the ActivePlaylist.
 */
#include "player/playlist_file.h"

#include <cstdio>

#include "platform/crt/words.h"

namespace {

constexpr int32_t kMaxMinutes = 99;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result views the same characters as the argument and is valid only as long as they are.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Problem(int lineNumber, const std::string& what) {
  return std::string(kPlaylistFileLabel) + ":" + std::to_string(lineNumber) + ": " + what;
}

// Parses "M:SS[ Title]" from a line without its surrounding blanks. Returns "" when
// the line is valid, else what is wrong with it.
std::string ParseTrackLine(std::string_view line, PlaylistFileTrack& track) {
  const std::string quoted = "\"" + std::string(line) + "\"";
  size_t end = 0;
  while (end < line.size() && IsDigit(line[end])) ++end;
  const std::string_view minutes = line.substr(0, end);
  // The tests run left to right, so the size check guards the digit reads after it. In "5:36
  // Intro" end is 1, the seconds are at 2 and 3, and index 4 must be a blank or lie past the line;
  // "5:360" is refused.
  if (minutes.empty() || end >= line.size() || line[end] != ':' || end + 3 > line.size() ||
      !IsDigit(line[end + 1]) || !IsDigit(line[end + 2]) || (end + 3 < line.size() && !IsBlank(line[end + 3]))) {
    return "no length M:SS at the start of " + quoted;
  }
  const std::string_view length = line.substr(0, end + 3);
  // Leading zeros are allowed; more digits than any valid value needs are over it.
  int32_t minuteValue = 0;
  // Stops growing once above 99, so a long run of digits cannot overflow: "12345" goes 1, 12, 123
  // and stays there, while "007" gives 7.
  for (const char c : minutes) minuteValue = minuteValue > kMaxMinutes ? minuteValue : minuteValue * 10 + (c - '0');
  const int32_t secondValue = (line[end + 1] - '0') * 10 + (line[end + 2] - '0');
  if (secondValue > 59) return "the seconds of " + std::string(length) + " are over 59";
  if (minuteValue > kMaxMinutes) return "the length " + std::string(length) + " is over 99:59";
  // AdvanceIfTrackEnded takes 0:00 as the end of a track, so such a length would be skipped at
  // once.
  if (minuteValue == 0 && secondValue == 0) return "a length of 0:00 would never play the track";
  // Written only after the last check, so a refused line leaves the track invalid.
  track.valid = true;
  track.minutes = minuteValue;
  track.seconds = secondValue;
  track.title = std::string(TrimBlanks(line.substr(end + 3)));
  return "";
}

}  // namespace

PlaylistFile ParsePlaylistText(std::string_view text) {
  PlaylistFile file;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    // A last line without a line end takes all that is left. Each pass removes at least one
    // character, so the loop ends.
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    // Counts blank and comment lines too, so that messages give the line as an editor shows it.
    ++lineNumber;
    // Has to come before the trim, which does not take a carriage return for a blank and would
    // stop at it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    // Malformed lines count towards the ten as well. The limit also keeps the kPlaylist index
    // below and the one in ApplyPlaylistFile in range.
    if (static_cast<int>(file.tracks.size()) == kTrackCount) {
      file.problems.push_back(Problem(lineNumber, "more than ten tracks; the line is left out"));
      continue;
    }
    PlaylistFileTrack track;
    const std::string problem = ParseTrackLine(line, track);
    if (!problem.empty()) {
      // The size before the push is this line's track index: a bad third track line gets 2 and
      // reports "track 3 keeps 4:52".
      const int fixed = static_cast<int>(file.tracks.size());
      char keeps[64];
      std::snprintf(keeps, sizeof keeps, "; track %d keeps %d:%02d", fixed + 1, kPlaylist[fixed].minutes,
                    kPlaylist[fixed].seconds);
      file.problems.push_back(Problem(lineNumber, problem + keeps));
    }
    // Pushed even when malformed; otherwise the lines after it would each give their length to the
    // track before theirs.
    file.tracks.push_back(std::move(track));
  }
  if (file.tracks.empty()) file.problems.push_back(std::string(kPlaylistFileLabel) + ": no track lines; the ten fixed tracks play");
  return file;
}

ActivePlaylist ApplyPlaylistFile(const PlaylistFile& file) {
  ActivePlaylist playlist;
  // Keeps the default count of ten; a count of 0 would leave no track to play.
  if (file.tracks.empty()) return playlist;
  playlist.trackCount = static_cast<int32_t>(file.tracks.size());
  for (size_t i = 0; i < file.tracks.size(); ++i) {
    if (!file.tracks[i].valid) continue;
    playlist.tracks[i].minutes = file.tracks[i].minutes;
    playlist.tracks[i].seconds = file.tracks[i].seconds;
  }
  return playlist;
}

ActivePlaylist ReadPlaylistFile() {
  std::string text;
  // The file is optional: without it the fixed playlist holds, and nothing is said.
  if (!crt::ReadDataFile(kPlaylistFile, text, crt::IfMissing::quiet)) return ActivePlaylist{};
  const PlaylistFile file = ParsePlaylistText(text);
  for (const std::string& problem : file.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  return ApplyPlaylistFile(file);
}

// Seconds are padded to two digits as the parser demands, so 3 and 0 give "3:00"; without a title
// no blank follows.
std::string FormatPlaylistLine(int32_t minutes, int32_t seconds, std::string_view title) {
  char length[16];
  std::snprintf(length, sizeof length, "%d:%02d", minutes, seconds);
  std::string line = length;
  if (!title.empty()) line += " " + std::string(title);
  return line + "\n";
}
