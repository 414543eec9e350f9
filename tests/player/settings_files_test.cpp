/*
 * Checks how settings text and the run counter are turned into values, and what remains when a
 * file is missing, short or odd. Engine settings are followed from text through
 * ParseEngineSettings into an EngineSettings, and from there through ApplyEngineSettings into a
 * Scene. The functions that read and write files take no path, so their tests first make a
 * temporary folder the working directory. The run counter is followed through its file and into
 * the random generator that picks the start cover.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crt/crt.h"
#include "platform/crt/words.h"
#include "player/engine_settings.h"
#include "player/run_counter.h"
#include "scene3ds/scene.h"
#include "tests/support/temp_dir.h"

namespace {

// The limit counts words: with 2, "a b c d" stops after b. A word keeps its first 19 characters
// and the rest is dropped, not made into another word, so the 23-digit number is followed directly
// by "7".
TEST(PlayerSettingsWords, SplitsAtAnyWhiteSpaceAndCutsLongWords) {
  const struct { const char* text; size_t limit; std::vector<std::string> words; } rows[] = {
      {"1 0.1 0", 10, {"1", "0.1", "0"}},
      {"1\n0.1\t\t0\r\n  64", 10, {"1", "0.1", "0", "64"}},
      {"a b c d", 2, {"a", "b"}},
      {"", 10, {}},
      {" \n\t ", 10, {}},
      {"12345678901234567890123 7", 10, {"1234567890123456789", "7"}},
  };
  for (const auto& row : rows) EXPECT_EQ(crt::SplitWords(row.text, row.limit), row.words) << '"' << row.text << '"';
}

// The fraction is cut toward zero, then the low byte is taken: 300 is 0x12C and gives 0x2C = 44,
// and -12.9 becomes -12 and gives 256 - 12 = 244. Values too large for an integer, and words that
// are no number, give 0.
TEST(PlayerSettingsWords, IntegerSettingsKeepTheLowByte) {
  const struct { const char* word; uint8_t value; } rows[] = {
      {"255", 255}, {"256", 0}, {"-1", 255}, {"300", 44}, {"12.9", 12}, {"-12.9", 244},
      {"abc", 0},   {"1e30", 0}, {"-1e30", 0}, {"nan", 0}, {"inf", 0}, {"2147483647", 255}};
  for (const auto& row : rows) EXPECT_EQ(crt::AtofLowByte(row.word), row.value) << row.word;
}

// Values 4 to 6 become the red, green and blue bytes under an alpha of 0xFF: 300, -1 and 12.9 give
// 2C, FF and 0C, so 0xFF2CFF0C. The returned count stops at ten even when more words follow.
TEST(PlayerEngineSettings, TenValuesInFileOrder) {
  const struct { const char* name; const char* text; float a0, a1, a2; D3DCOLOR ambient; int tokens; } rows[] = {
      {"edge case of the design", "1 0.1 0 300 -1 12.9 0 0 0 0", 1.0f, 0.1f, 0.0f, 0xFF2CFF0C, 10},
      {"several lines and tabs", "1\n0.1\n\t0\n300\t-1\r\n12.9 0 0\n0 0\n", 1.0f, 0.1f, 0.0f, 0xFF2CFF0C, 10},
      {"extra tokens ignored", "2 0.5 0.25 1 2 3 0 0 0 0 99 98", 2.0f, 0.5f, 0.25f, 0xFF010203, 10},
      {"fewer tokens keep the rest", "3 0.2", 3.0f, 0.2f, 0.0f, 0xFF000000, 2},
      {"empty file keeps everything", "", 1.0f, 0.1f, 0.0f, 0xFF000000, 0},
      {"a word of no number is 0", "x y z 64 64 64", 0.0f, 0.0f, 0.0f, 0xFF404040, 6},
  };
  for (const auto& row : rows) {
    // Fresh defaults for each row, so a short text shows which values it left alone: "3 0.2"
    // changes two and keeps the third. A word that is no number does overwrite its value, with 0.
    EngineSettings settings;
    EXPECT_EQ(ParseEngineSettings(row.text, settings), row.tokens) << row.name;
    Scene scene{};
    ApplyEngineSettings(settings, scene);
    EXPECT_FLOAT_EQ(scene.attenuation[0], row.a0) << row.name;
    EXPECT_FLOAT_EQ(scene.attenuation[1], row.a1) << row.name;
    EXPECT_FLOAT_EQ(scene.attenuation[2], row.a2) << row.name;
    EXPECT_EQ(scene.ambientColour, row.ambient) << row.name;
  }
}

TEST(PlayerEngineSettings, MissingFileKeepsTheDefaults) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  EngineSettings settings;
  ReadEngineSettings(settings);
  // The default 0.1 differs from the 0 written to the file below, so the second read shows that
  // the file was really used.
  EXPECT_FLOAT_EQ(settings.attenuation[1], 0.1f);
  EXPECT_EQ(settings.ambientRed, 0);

  dir.Write("engine.cfg", "1 0 0 10 20 30");  // found whatever its case
  ReadEngineSettings(settings);
  EXPECT_FLOAT_EQ(settings.attenuation[1], 0.0f);
  EXPECT_EQ(settings.ambientBlue, 30);
}

// The file holds four bytes, lowest first. The strings are built with an explicit length because a
// plain C string would end at the first zero byte. The three-byte file would read as 41 if it were
// accepted; 0 shows that it is refused.
TEST(PlayerRunCounter, ReadsWritesAndWraps) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  EXPECT_EQ(ReadRunCounter(), 0u) << "missing file";
  dir.Write("srnd.rnd", std::string("\x29\x00\x00", 3));
  EXPECT_EQ(ReadRunCounter(), 0u) << "short file";

  const struct { uint32_t counter; std::string bytes; } rows[] = {
      {41, std::string("\x29\x00\x00\x00", 4)},
      {0x01020304u, std::string("\x04\x03\x02\x01", 4)},
      {0xFFFFFFFFu, std::string("\xFF\xFF\xFF\xFF", 4)},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(WriteRunCounter(row.counter));
    EXPECT_EQ(dir.Read("srnd.rnd"), row.bytes);
    EXPECT_EQ(ReadRunCounter(), row.counter);
  }
  // Unsigned arithmetic wraps, so the argument is 0.
  ASSERT_TRUE(WriteRunCounter(0xFFFFFFFFu + 1u));  // the counter written back after 0xFFFFFFFF
  EXPECT_EQ(ReadRunCounter(), 0u);
}

TEST(PlayerRunCounter, UnwritableCounterIsReportedNotFatal) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  // A folder of that name cannot be opened as a file for writing, so the write fails whatever the
  // user's permissions.
  std::filesystem::create_directory(dir.path() / "srnd.rnd");  // a folder in the way
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteRunCounter(5));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("run counter"), std::string::npos);
}

// The counter seeds the generator and its first number picks the cover: in these rows an even
// number goes with vinyxc2.jpg and an odd one with vinyxc.jpg. For counter 0 the state becomes
// 2531011, whose upper half is 38.
TEST(PlayerRunCounter, CounterChoosesTheStartCover) {
  const struct { uint32_t counter; const char* cover; int next; } rows[] = {
      {0, "!textures\\vinyxc2.jpg", 38}, {3, "!textures\\vinyxc2.jpg", 48}, {5, "!textures\\vinyxc2.jpg", 54},
      {6, "!textures\\vinyxc2.jpg", 58}, {1, "!textures\\vinyxc.jpg", 41},  {2, "!textures\\vinyxc.jpg", 45},
      {4, "!textures\\vinyxc.jpg", 51},  {7, "!textures\\vinyxc.jpg", 61},
  };
  for (const auto& row : rows) {
    EXPECT_STREQ(ChooseStartCover(row.counter), row.cover) << row.counter;
    crt::srand(row.counter);
    EXPECT_EQ(crt::rand(), row.next) << row.counter;
    // Called again to reseed. The state expected next is exactly one step on from the seed, so
    // choosing a cover may draw only one number; a second draw would shift everything random that
    // follows.
    ChooseStartCover(row.counter);
    EXPECT_EQ(crt::RandState(), row.counter * 214013u + 2531011u) << "the generator continues from the reseed";
  }
}

}  // namespace
