// What the pack tool reads from a module with libopenmpt, and the playlist length
// and title it makes of that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pack/module_fixtures.h"
#include "tools/pack/disk_pack.h"
#include "tools/pack/module_info.h"

namespace {

// One module and what must be read back from it; `name` only becomes the test's suffix.
struct ModuleCase {
  const char* name;
  pack_fixture::Fixture fixture;
  const char* title;
  const char* format;
};

// The parameterized tests register as Formats/PackModuleInfo, so the plain TEST below can use the
// same suite name without a clash of fixtures.
class PackModuleInfo : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(PackModuleInfo, LoadsWithTitleFormatAndDuration) {
  const ModuleCase& c = GetParam();
  const pack::ModuleInfo info = pack::ReadModuleInfo(c.fixture.bytes);
  ASSERT_TRUE(info.loaded) << info.error;
  EXPECT_EQ(info.title, c.title);
  EXPECT_EQ(info.format, c.format);
  EXPECT_FALSE(info.formatName.empty());
  // Compared with the time computed from rows and tempo, before any rounding to whole seconds.
  EXPECT_NEAR(info.durationSeconds, c.fixture.seconds, 0.01);
}

// The S3M title field is padded with blanks to 28 bytes, so these rows require the padding to be
// trimmed: "Padded" comes back without its 22 blanks, and a title of blanks only comes back empty.
INSTANTIATE_TEST_SUITE_P(
    Formats, PackModuleInfo,
    ::testing::Values(ModuleCase{"Xm", pack_fixture::Xm("Glass Harbour", 48), "Glass Harbour", "xm"},
                      ModuleCase{"Mod", pack_fixture::Mod("Amber Mod"), "Amber Mod", "mod"},
                      ModuleCase{"S3mTitleOfBlanks", pack_fixture::S3m("   ", 165), "", "s3m"},
                      ModuleCase{"S3mTitlePadded", pack_fixture::S3m("Padded", 140), "Padded", "s3m"}),
    [](const ::testing::TestParamInfo<ModuleCase>& row) { return std::string(row.param.name); });

TEST(PackModuleInfo, BytesThatAreNoModuleDoNotLoadAndSayWhy) {
  const std::string text = "these are not the bytes of a module, just some words";
  const pack::ModuleInfo info = pack::ReadModuleInfo(std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_FALSE(info.loaded);
  EXPECT_FALSE(info.error.empty());
}

struct LengthCase {
  double seconds;
  int32_t minutes, wholeSeconds;
};

TEST(PackPlaylistLength, DurationRoundedUpToAWholeSecond) {
  // A fraction always moves up and can carry into the minutes: 59.01 becomes 60, shown as 1:00,
  // and 205.2 becomes 206, shown as 3:26. Whole seconds stay as they are, and minutes go past 99.
  const LengthCase cases[] = {{0.1, 0, 1},  {5.76, 0, 6},    {6.0, 0, 6},       {59.01, 1, 0},
                              {60.0, 1, 0}, {205.2, 3, 26}, {5999.0, 99, 59}, {5999.5, 100, 0}};
  for (const LengthCase& c : cases) {
    const pack::TrackLength length = pack::PlaylistLength(c.seconds);
    EXPECT_EQ(length.minutes, c.minutes) << c.seconds;
    EXPECT_EQ(length.seconds, c.wholeSeconds) << c.seconds;
  }
}

TEST(PackTrackTitle, TheModulesTitleOrElseItsFileName) {
  pack::ModuleInfo info;
  info.title = "Own Title";
  EXPECT_EQ(pack::TrackTitle(info, "songs/file_name.mod"), "Own Title");
  info.title = "";
  EXPECT_EQ(pack::TrackTitle(info, "songs/file_name.mod"), "file_name");
  // Only the folder and the last extension go, so a dot inside the name survives.
  EXPECT_EQ(pack::TrackTitle(info, "/music/My Song.v2.it"), "My Song.v2");
  info.title = "tab\there\x01";
  // Control characters each turn into one blank, and the blank at the end is kept.
  EXPECT_EQ(pack::TrackTitle(info, "x.xm"), "tab here ");
}

}  // namespace
