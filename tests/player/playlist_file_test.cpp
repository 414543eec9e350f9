// The playlist file "muza\playlist.txt": its lines read as a table of cases, and the
// fixed playlist it amends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/playlist_file.h"

namespace {

// What one track line should come out as. When valid is false the test compares nothing else, so
// the remaining fields are filler.
struct ExpectedTrack {
  bool valid;
  int32_t minutes, seconds;
  const char* title;
};

// One row of the table. The name becomes part of the gtest test name, so it has to be unique and
// made of letters and digits.
struct ParseCase {
  const char* name;
  const char* text;
  std::vector<ExpectedTrack> tracks;
  std::vector<const char*> problems;  // each the whole line written to standard error
};

class PlaylistFileParse : public ::testing::TestWithParam<ParseCase> {};

// The count of tracks is asserted before the loop because the loop indexes file.tracks by the
// expected size. A malformed line still counts as a track, so both lists stay in step.
TEST_P(PlaylistFileParse, TracksAndProblems) {
  const ParseCase& c = GetParam();
  const PlaylistFile file = ParsePlaylistText(c.text);
  ASSERT_EQ(file.tracks.size(), c.tracks.size());
  for (size_t i = 0; i < c.tracks.size(); ++i) {
    const ExpectedTrack& expected = c.tracks[i];
    const PlaylistFileTrack& track = file.tracks[i];
    EXPECT_EQ(track.valid, expected.valid) << "track " << i + 1;
    // What a malformed line leaves in the length and title is not fixed by these tests, only that
    // it is marked invalid.
    if (!expected.valid) continue;
    EXPECT_EQ(track.minutes, expected.minutes) << "track " << i + 1;
    EXPECT_EQ(track.seconds, expected.seconds) << "track " << i + 1;
    EXPECT_EQ(track.title, expected.title) << "track " << i + 1;
  }
  // Comparing the whole list makes a missing, extra, reworded or reordered message fail. The
  // length a message says a track keeps is that of the fixed playlist, so a change to the fixed
  // lengths also changes these texts.
  EXPECT_EQ(file.problems, std::vector<std::string>(c.problems.begin(), c.problems.end()));
}

// Stands for a malformed line. It holds its place in the list, so the lines after it keep their
// track numbers.
const ExpectedTrack kBad{false, 0, 0, ""};

INSTANTIATE_TEST_SUITE_P(
    Lines, PlaylistFileParse,
    ::testing::Values(
        ParseCase{"Valid", "5:36 Needle Drop\n3:42 Velvet Grooves\n",
                  {{true, 5, 36, "Needle Drop"}, {true, 3, 42, "Velvet Grooves"}}, {}},
        ParseCase{"NoFinalLineEndAndNoTitle", "0:07", {{true, 0, 7, ""}}, {}},
        ParseCase{"MissingLength", "Needle Drop\n2:00 Two\n",
                  {kBad, {true, 2, 0, "Two"}},
                  {"muza/playlist.txt:1: no length M:SS at the start of \"Needle Drop\"; track 1 keeps 5:36"}},
        ParseCase{"LengthNotMSS", "3:5 Short\n:30 Bare\n3.25 Dot\n3:250 Long\n",
                  {kBad, kBad, kBad, kBad},
                  {"muza/playlist.txt:1: no length M:SS at the start of \"3:5 Short\"; track 1 keeps 5:36",
                   "muza/playlist.txt:2: no length M:SS at the start of \":30 Bare\"; track 2 keeps 3:42",
                   "muza/playlist.txt:3: no length M:SS at the start of \"3.25 Dot\"; track 3 keeps 4:52",
                   "muza/playlist.txt:4: no length M:SS at the start of \"3:250 Long\"; track 4 keeps 4:59"}},
        ParseCase{"SecondsOver59", "3:60 Sixty\n", {kBad},
                  {"muza/playlist.txt:1: the seconds of 3:60 are over 59; track 1 keeps 5:36"}},
        ParseCase{"ZeroLength", "0:00 Nothing\n", {kBad},
                  {"muza/playlist.txt:1: a length of 0:00 would never play the track; track 1 keeps 5:36"}},
        ParseCase{"Longest", "99:59 Epic\n", {{true, 99, 59, "Epic"}}, {}},
        ParseCase{"LeadingZeros", "05:09 Padded\n", {{true, 5, 9, "Padded"}}, {}},
        ParseCase{"OverTheLongest", "100:00 Too Long\n0001000:00 Way Too Long\n", {kBad, kBad},
                  {"muza/playlist.txt:1: the length 100:00 is over 99:59; track 1 keeps 5:36",
                   "muza/playlist.txt:2: the length 0001000:00 is over 99:59; track 2 keeps 3:42"}},
        ParseCase{"Tabs", "\t4:05\tTabbed\tTitle \t\n", {{true, 4, 5, "Tabbed\tTitle"}}, {}},
        ParseCase{"CrLf", "1:00 One\r\n2:00 Two\r\n", {{true, 1, 0, "One"}, {true, 2, 0, "Two"}}, {}},
        ParseCase{"Utf8TitleAndByteOrderMark", "\xEF\xBB\xBF" "3:00 Caf\xC3\xA9 \xE2\x99\xAB \xD0\x96\n",
                  {{true, 3, 0, "Caf\xC3\xA9 \xE2\x99\xAB \xD0\x96"}}, {}},
        ParseCase{"CommentsAndBlankLinesTakeNoTrack", "# my disk\n\n  # indented\n1:00 A\n   \nbad\n#2:00 B\n",
                  {{true, 1, 0, "A"}, kBad},
                  {"muza/playlist.txt:6: no length M:SS at the start of \"bad\"; track 2 keeps 3:42"}},
        ParseCase{"ElevenLines",
                  "0:01 a\n0:02 b\n0:03 c\n0:04 d\n0:05 e\n0:06 f\n0:07 g\n0:08 h\n0:09 i\n0:10 j\n0:11 k\n",
                  {{true, 0, 1, "a"}, {true, 0, 2, "b"}, {true, 0, 3, "c"}, {true, 0, 4, "d"}, {true, 0, 5, "e"},
                   {true, 0, 6, "f"}, {true, 0, 7, "g"}, {true, 0, 8, "h"}, {true, 0, 9, "i"}, {true, 0, 10, "j"}},
                  {"muza/playlist.txt:11: more than ten tracks; the line is left out"}},
        ParseCase{"OnlyComments", "# nothing yet\n", {},
                  {"muza/playlist.txt: no track lines; the ten fixed tracks play"}}),
    [](const ::testing::TestParamInfo<ParseCase>& row) { return std::string(row.param.name); });

// The middle line is malformed but still counts, giving three tracks: the first and third take
// 0:07 and 1:30, and the second keeps the length at kPlaylist[1].
TEST(PlaylistFileApply, ValidLinesSetLengthsMalformedOnesKeepTheFixedOnes) {
  const ActivePlaylist playlist = ApplyPlaylistFile(ParsePlaylistText("0:07 A\nbroken\n1:30 C\n"));
  EXPECT_EQ(playlist.trackCount, 3);
  EXPECT_EQ(playlist.tracks[0].minutes, 0);
  EXPECT_EQ(playlist.tracks[0].seconds, 7);
  EXPECT_EQ(playlist.tracks[1].minutes, kPlaylist[1].minutes);
  EXPECT_EQ(playlist.tracks[1].seconds, kPlaylist[1].seconds);
  EXPECT_EQ(playlist.tracks[2].minutes, 1);
  EXPECT_EQ(playlist.tracks[2].seconds, 30);
  // File names come from the fixed playlist and are checked for all kTrackCount entries, including
  // those past the three tracks in use. A title in the file never changes which module is played.
  for (int i = 0; i < kTrackCount; ++i) EXPECT_STREQ(playlist.tracks[i].fileName, kPlaylist[i].fileName) << i;
}

// No track lines means the full fixed playlist, not an empty one, so trackCount does not become 0.
TEST(PlaylistFileApply, AFileWithoutTrackLinesLeavesTheFixedTen) {
  const ActivePlaylist playlist = ApplyPlaylistFile(ParsePlaylistText("# only a comment\n"));
  EXPECT_EQ(playlist.trackCount, kTrackCount);
  for (int i = 0; i < kTrackCount; ++i) {
    EXPECT_EQ(playlist.tracks[i].minutes, kPlaylist[i].minutes) << i;
    EXPECT_EQ(playlist.tracks[i].seconds, kPlaylist[i].seconds) << i;
  }
}

// Formatter and parser have to agree: whatever FormatPlaylistLine writes must parse without a
// problem, including an empty title, the longest length 99:59 and UTF-8 bytes.
TEST(PlaylistFileFormat, WrittenLinesReadBack) {
  const std::string text = FormatPlaylistLine(0, 7, "Seven") + FormatPlaylistLine(12, 5, "") +
                           FormatPlaylistLine(99, 59, "Caf\xC3\xA9");
  // Seconds are padded to two digits and minutes are not, so (0, 7) gives 0:07. An empty title
  // leaves no space after the length.
  EXPECT_EQ(text, "0:07 Seven\n12:05\n99:59 Caf\xC3\xA9\n");
  const PlaylistFile file = ParsePlaylistText(text);
  // Asserted because tracks[2] is read below.
  ASSERT_EQ(file.tracks.size(), 3u);
  EXPECT_TRUE(file.problems.empty());
  EXPECT_EQ(file.tracks[2].title, "Caf\xC3\xA9");
}

}  // namespace
