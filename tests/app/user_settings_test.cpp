/*
 * Tests how settings are parsed, written, read back and found on disk. ParseUserSettings is
 * checked on plain text first; then the file functions run in a temporary folder, including a
 * missing file, a damaged one and a folder in its place. KeptSettings is checked across two
 * objects that stand for two runs of the program. The last test changes the process's environment
 * and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/user_settings.h"
#include "tests/support/temp_dir.h"

namespace {

// A name that is absent keeps its default, so "volume=0" alone still gives triple buffering. One
// bad line makes the whole text invalid. An unknown name is skipped, but a line without "=" is an
// error.
TEST(UserSettings, ParseTable) {
  const struct {
    const char* name;
    const char* text;
    bool valid;
    UserSettings expected;
  } rows[] = {
      {"empty: the dialog's defaults", "", true, {}},
      {"all four", "mode=800x600x32\nwindowed=1\ntriple_buffering=0\nvolume=40\n", true, {"800x600x32", true, false, 40}},
      {"comments and unknown names are skipped", "# a note\ncolour=blue\nvolume=0\n", true, {"", false, true, 0}},
      {"no final newline", "volume=100", true, {}},
      {"volume above 100", "volume=101\n", false, {}},
      {"negative volume", "volume=-5\n", false, {}},
      {"volume not a number", "volume=loud\n", false, {}},
      {"a flag other than 0 or 1", "windowed=yes\n", false, {}},
      {"a mode without a depth", "mode=800x600\n", false, {}},
      {"a mode with a letter", "mode=80ax600x32\n", false, {}},
      {"a line without =", "volume 50\n", false, {}},
      {"binary junk", "\x7f" "ELF\x01\x02", false, {}},
  };
  for (const auto& row : rows) {
    std::string error;
    const std::optional<UserSettings> got = ParseUserSettings(row.text, error);
    ASSERT_EQ(got.has_value(), row.valid) << row.name << ": " << error;
    if (!got) {
      // The message has to say which line is at fault.
      EXPECT_NE(error.find("line "), std::string::npos) << row.name;
      continue;
    }
    EXPECT_EQ(got->mode, row.expected.mode) << row.name;
    EXPECT_EQ(got->windowed, row.expected.windowed) << row.name;
    EXPECT_EQ(got->tripleBuffering, row.expected.tripleBuffering) << row.name;
    EXPECT_EQ(got->volume, row.expected.volume) << row.name;
  }
}

TEST(UserSettings, WrittenReadBackAndIgnoredWhenDamaged) {
  testsupport::TempDir dir;
  const std::filesystem::path file = dir.path() / "config" / "scenotron" / "settings";
  // All four values differ from the defaults, so a read that fell back to defaults could not pass
  // as a round trip.
  const UserSettings written{"1024x768x32", true, false, 30};
  ASSERT_TRUE(WriteUserSettings(file, written)) << "the folder is made on the way";
  // No file with the ".new" suffix may be left beside the settings after a successful write.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
  const UserSettings read = ReadUserSettings(file);
  EXPECT_EQ(read.mode, written.mode);
  EXPECT_EQ(read.windowed, written.windowed);
  EXPECT_EQ(read.tripleBuffering, written.tripleBuffering);
  EXPECT_EQ(read.volume, written.volume);

  testing::internal::CaptureStderr();
  const UserSettings missing = ReadUserSettings(dir.path() / "none");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a first run says nothing";
  EXPECT_EQ(missing.volume, 100);

  // The first line is good and the second is not. A reader that kept what it had before the error
  // would give 55 instead of 100.
  dir.Write("config/scenotron/settings", "volume=55\nwindowed=maybe\n");
  testing::internal::CaptureStderr();
  const UserSettings damaged = ReadUserSettings(file);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(damaged.volume, 100) << "nothing of a damaged file is taken";
  // One message of one line, naming the file.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(file.string()), std::string::npos) << said;

  std::filesystem::remove(file);
  // A folder cannot be read or replaced as a file even by a privileged user, so both failures
  // occur wherever the test runs.
  std::filesystem::create_directories(file);  // a folder where the file should be
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadUserSettings(file).volume, 100);
  const std::string unreadable = testing::internal::GetCapturedStderr();
  EXPECT_NE(unreadable.find("cannot be read"), std::string::npos) << unreadable;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteUserSettings(file, written));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep the settings"), std::string::npos);
}

// One run keeps its choices and then its volume; the next run starts with both.
TEST(UserSettings, KeptFromOneRunToTheNext) {
  testsupport::TempDir dir;
  const std::filesystem::path file = dir.path() / "scenotron" / "settings";
  {
    // The block ends this object before the next one opens the file, so the values can pass
    // between them only through the disk.
    KeptSettings run;
    run.Open(file);
    EXPECT_EQ(run.LastChoices().modeText, "");
    EXPECT_TRUE(run.LastChoices().tripleBuffering);
    EXPECT_EQ(run.Volume(), 100);
    run.KeepChoices({"800x600x32", true, false});
    // Saving the volume must not lose the choices saved just before it.
    run.KeepVolume(60);
  }
  KeptSettings next;
  next.Open(file);
  EXPECT_EQ(next.LastChoices().modeText, "800x600x32");
  EXPECT_TRUE(next.LastChoices().windowed);
  EXPECT_FALSE(next.LastChoices().tripleBuffering);
  EXPECT_EQ(next.Volume(), 60);

  KeptSettings unkept;  // no file: the tools and the tests keep nothing
  unkept.Open({});
  unkept.KeepVolume(10);
  EXPECT_EQ(unkept.Volume(), 10);
  // Counts the entries in the folder: the settings file alone, with no leftover from the writes
  // and nothing from `unkept`.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "scenotron"),
                          std::filesystem::directory_iterator{}),
            1);
}

TEST(UserSettings, PathFollowsXdgConfigHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because setenv and unsetenv may invalidate the pointers from getenv. Afterwards the
  // pointers serve only to tell unset from empty.
  const std::string xdg = savedXdg != nullptr ? savedXdg : "";
  const std::string home = savedHome != nullptr ? savedHome : "";
  const struct {
    const char* xdg;   // nullptr: unset
    const char* home;
    const char* expected;
  } rows[] = {
      {"/x/conf", "/home/u", "/x/conf/scenotron/settings"},
      {nullptr, "/home/u", "/home/u/.config/scenotron/settings"},
      {"relative/conf", "/home/u", "/home/u/.config/scenotron/settings"},
      {"", "/home/u", "/home/u/.config/scenotron/settings"},
      {nullptr, nullptr, ""},
  };
  // A relative or empty XDG_CONFIG_HOME counts as unset and HOME is used. With neither variable
  // the path is empty, the value with which KeptSettings keeps nothing on disk.
  for (const auto& row : rows) {
    if (row.xdg != nullptr) setenv("XDG_CONFIG_HOME", row.xdg, 1); else unsetenv("XDG_CONFIG_HOME");
    if (row.home != nullptr) setenv("HOME", row.home, 1); else unsetenv("HOME");
    EXPECT_EQ(UserSettingsPath().string(), row.expected) << (row.xdg ? row.xdg : "(unset)");
  }
  // A variable that was unset is unset again, not left empty, so later tests in this process see
  // the environment they started with.
  if (savedXdg != nullptr) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  if (savedHome != nullptr) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
