/*
 * Checks the capture tool's two text inputs, its command line and its event script. Accepted text
 * is compared with the values it must parse to. Refused text must give an empty result and an
 * error containing a given fragment, so rewording a message in the parsers can break these tests.
 */
#include <gtest/gtest.h>

#include "tools/capture/capture_options.h"
#include "platform/win32/win32.h"
#include "tools/capture/capture_script.h"

namespace {

using capture::ParseOptions;

TEST(CaptureOptions, AcceptedCommandLines) {
  std::string error;
  auto options = ParseOptions({"--ticks", "0,200,450.5", "--out", "shots"}, error);
  ASSERT_TRUE(options) << error;
  // Exact comparison works because 0, 200 and 450.5 are all representable as floats.
  EXPECT_EQ(options->ticks, (std::vector<float>{0.0f, 200.0f, 450.5f}));
  EXPECT_EQ(options->outDir, "shots");
  // From here on the values are defaults, since the command line named only ticks and folder.
  EXPECT_EQ(options->dataDir, ".");
  EXPECT_EQ(options->width, 1024u);
  EXPECT_EQ(options->height, 768u);
  EXPECT_EQ(options->fps, 60u);

  // Sets the remaining options to values other than their defaults, so an option that was parsed
  // but not stored would show. Leaving out --jobs pins its default of 1.
  options = ParseOptions({"--data", "d", "--size", "320x240", "--fps", "30", "--frames", "12", "--script", "s.txt",
                          "--out", "o", "--wav", "a.wav", "--video", "v.mp4"},
                         error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->dataDir, "d");
  EXPECT_EQ(options->width, 320u);
  EXPECT_EQ(options->height, 240u);
  EXPECT_EQ(options->fps, 30u);
  EXPECT_EQ(options->frames, 12u);
  EXPECT_EQ(options->scriptFile, "s.txt");
  EXPECT_EQ(options->wavFile, "a.wav");
  EXPECT_EQ(options->videoFile, "v.mp4");
  EXPECT_EQ(options->jobs, 1u);
  // 64 is the largest job count accepted; the refused rows below try 0 and 65, just outside the
  // range at either end.
  options = ParseOptions({"--frames", "5", "--out", "o", "--jobs", "64"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->jobs, 64u);

  // A video of a number of frames needs no picture folder.
  options = ParseOptions({"--frames", "3600", "--video", "disk.mp4"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->frames, 3600u);
  EXPECT_EQ(options->videoFile, "disk.mp4");
  EXPECT_TRUE(options->outDir.empty());
}

TEST(CaptureOptions, RefusedCommandLines) {
  // Each row pairs a command line with a fragment its error must contain. A video replaces --out
  // only together with --frames: with --ticks the folder is still required, and a sound file never
  // stands in for it. The empty item in "1,,2" must be refused, not skipped.
  const struct { std::vector<std::string> args; const char* says; } rows[] = {
      {{"--out", "o"}, "exactly one of --ticks and --frames"},
      {{"--ticks", "1", "--frames", "2", "--out", "o"}, "exactly one of --ticks and --frames"},
      {{"--ticks", "1"}, "--out is required"},
      {{"--frames", "10"}, "--out is required"},
      {{"--ticks", "1", "--video", "v.mp4"}, "--out is required"},
      {{"--frames", "10", "--wav", "a.wav"}, "--out is required"},
      {{"--ticks", "1,,2", "--out", "o"}, "--ticks"},
      {{"--ticks", "-5", "--out", "o"}, "--ticks"},
      {{"--ticks", "abc", "--out", "o"}, "--ticks"},
      {{"--frames", "0", "--out", "o"}, "--frames"},
      {{"--frames", "-3", "--out", "o"}, "--frames"},
      {{"--size", "1024", "--frames", "1", "--out", "o"}, "--size"},
      {{"--size", "8x8", "--frames", "1", "--out", "o"}, "--size"},
      {{"--fps", "0", "--frames", "1", "--out", "o"}, "--fps"},
      {{"--jobs", "0", "--frames", "1", "--out", "o"}, "--jobs takes a whole number from 1 to 64"},
      {{"--jobs", "65", "--frames", "1", "--out", "o"}, "--jobs takes a whole number from 1 to 64"},
      {{"--frames", "1", "--out"}, "--out needs a value"},
      {{"--frames", "1", "--out", "o", "--loud"}, "unknown argument: --loud"},
  };
  for (const auto& row : rows) {
    // A fresh string for each row, so a message left by an earlier row cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ParseOptions(row.args, error)) << ::testing::PrintToString(row.args);
    EXPECT_NE(error.find(row.says), std::string::npos) << error;
  }
}

TEST(CaptureScript, EventsInFileOrder) {
  std::string error;
  // The nine lines hold seven events, as the comment and the blank line produce none. Two pairs
  // share a tick, which shows that events at the same time keep their file order.
  const auto script = capture::ParseScript(
      "# a click on row 4, then rest\n"
      "1000 move 41 130\n"
      "1000 press 41 130\n"
      "\n"
      "1001.5 release 41 130\n"
      "1200 keydown escape\n"
      "1300 keyup 3\n"
      "1400 keydown c\n"
      "1400 keyup v\n",
      error);
  ASSERT_TRUE(script) << error;
  // The count must match before the loop, which uses the script's length to index the expected
  // rows.
  ASSERT_EQ(script->size(), 7u);
  // Mouse events carry a position and key 0; key events carry a key code and position 0, 0.
  // Letters are written in lower case but become the code of the capital, so c gives 'C', and
  // escape gives 27.
  const struct { float tick; host::EventKind kind; int key, x, y; } expected[] = {
      {1000, host::EventKind::Motion, 0, 41, 130},      {1000, host::EventKind::ButtonDown, 0, 41, 130},
      {1001.5f, host::EventKind::ButtonUp, 0, 41, 130}, {1200, host::EventKind::KeyDown, 27, 0, 0},
      {1300, host::EventKind::KeyUp, '3', 0, 0},        {1400, host::EventKind::KeyDown, 'C', 0, 0},
      {1400, host::EventKind::KeyUp, 'V', 0, 0},
  };
  for (size_t i = 0; i < script->size(); ++i) {
    const capture::ScriptEvent& event = (*script)[i];
    EXPECT_FLOAT_EQ(event.tick, expected[i].tick) << i;
    EXPECT_EQ(event.event.kind, expected[i].kind) << i;
    EXPECT_EQ(event.event.virtualKey, expected[i].key) << i;
    EXPECT_EQ(event.event.x, expected[i].x) << i;
    EXPECT_EQ(event.event.y, expected[i].y) << i;
  }
}

// Holds the script's key names to the Win32 virtual-key codes. Letter keys have no VK_ constant;
// their code is the capital letter itself.
TEST(CaptureScript, PlayerKeysHaveTheCodesTheProgramReads) {
  const struct { const char* name; int code; } rows[] = {
      {"space", VK_SPACE}, {"left", VK_LEFT}, {"right", VK_RIGHT}, {"n", 'N'},     {"p", 'P'},
      {"plus", VK_OEM_PLUS}, {"minus", VK_OEM_MINUS}, {"m", 'M'}, {"f11", VK_F11},
  };
  for (const auto& row : rows) {
    std::string error;
    // Each name is used for both a press and a release at the same tick. The second line has no
    // newline at its end and must still be parsed.
    const auto script = capture::ParseScript(std::string("5 keydown ") + row.name + "\n5 keyup " + row.name, error);
    ASSERT_TRUE(script) << row.name << ": " << error;
    ASSERT_EQ(script->size(), 2u);
    EXPECT_EQ((*script)[0].event.virtualKey, row.code) << row.name;
    EXPECT_EQ((*script)[1].event.kind, host::EventKind::KeyUp) << row.name;
  }
}

TEST(CaptureScript, BadLinesNameTheirNumber) {
  const struct { const char* text; const char* says; } rows[] = {
      {"10 move 1\n", "line 1: move takes X and Y"},
      {"10 move 1 2 3\n", "line 1: move takes X and Y"},
      {"\n10 keydown 7\n", "line 2: keydown takes one of"},
      {"10 keydown\n", "line 1: keydown takes one of"},
      {"x press 1 2\n", "line 1: a tick of 0 or more comes first"},
      {"-1 press 1 2\n", "line 1: a tick of 0 or more comes first"},
      {"10 jump\n", "line 1: unknown event 'jump'"},
  };
  for (const auto& row : rows) {
    std::string error;
    EXPECT_FALSE(capture::ParseScript(row.text, error)) << row.text;
    EXPECT_NE(error.find(row.says), std::string::npos) << error;
  }
}

}  // namespace
