// scenotron-pack as a user runs it: its command line, a disk made from three modules
// of three formats and played by the capture tool, and what it does with pictures,
// a scene and mistakes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assetgen/generated_folder.h"
#include "tests/pack/module_fixtures.h"
#include "tests/reliability/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/pack/disk_pack.h"

namespace {

namespace fs = std::filesystem;
using reliability::ChildResult;

// Handed to every child process started here, so that a hung tool ends the test rather than
// blocking the run.
constexpr auto kLimit = std::chrono::seconds(120);

// Runs the built tool with `dir` as its working directory, so relative names in `args`, such as
// "out" or "a.xm", resolve inside the test's own folder.
ChildResult RunPack(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<std::string> argv = {SCN_PACK_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return reliability::RunChild(argv, dir.string(), kLimit);
}

// --- the command line ---

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* errorStart;  // the first line on standard error ("" for none)
};

// Registered as Arguments/PackCommand, which keeps it apart from the plain PackCommand tests
// further down.
class PackCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PackCommand, ExitCodeAndMessage) {
  const CommandCase& c = GetParam();
  testsupport::TempDir dir;
  const ChildResult result = RunPack(c.args, dir.path());
  ASSERT_TRUE(result.exited) << reliability::Describe(result);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
  // Compared as a prefix, because a command-line mistake is followed by the usage text.
  EXPECT_EQ(result.errors.substr(0, std::string(c.errorStart).size()), c.errorStart) << result.errors;
  // Exit code 2 stands for a mistake in the command line and comes with the usage; a module that
  // cannot be read gives 1.
  if (c.exitCode == 2) {
    EXPECT_NE(result.errors.find("usage: scenotron-pack MODULE..."), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "out")) << "nothing is written";
}

// None of these files exists. The count must therefore be refused before a module is opened, or
// the message would be about 1.xm and the exit code 1.
const std::vector<std::string> kElevenModules = {"1.xm", "2.xm", "3.xm", "4.xm", "5.xm", "6.xm",
                                                 "7.xm", "8.xm", "9.xm", "10.xm", "11.xm", "--out", "out"};

// With no arguments both the modules and --out are absent, and the expected message fixes which is
// reported first. Most rows name files that do not exist, so they also show that the arguments are
// judged before the files are.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PackCommand,
    ::testing::Values(CommandCase{"NoArguments", {}, 2, "scenotron-pack: no module given\n"},
                      CommandCase{"NoOut", {"a.xm"}, 2, "scenotron-pack: no --out DIR given\n"},
                      CommandCase{"OutWithoutValue", {"a.xm", "--out"}, 2, "scenotron-pack: --out needs a value\n"},
                      CommandCase{"UnknownOption", {"a.xm", "--tittle", "x", "--out", "out"}, 2,
                                  "scenotron-pack: unknown option --tittle\n"},
                      CommandCase{"ElevenModules", kElevenModules, 2,
                                  "scenotron-pack: 11 modules given; a disk holds at most ten\n"},
                      CommandCase{"MissingModule", {"gone.xm", "--out", "out"}, 1,
                                  "scenotron-pack: gone.xm: cannot be read\n"},
                      CommandCase{"CheckWithAModule", {"--check", ".", "a.xm"}, 2,
                                  "scenotron-pack: --check DIR takes no modules or other options\n"},
                      CommandCase{"CheckWithoutFolder", {"--check"}, 2, "scenotron-pack: --check needs a value\n"},
                      CommandCase{"CheckOfNoFolder", {"--check", "nowhere"}, 2,
                                  "scenotron-pack: nowhere is not a folder\n"}),
    [](const ::testing::TestParamInfo<CommandCase>& row) { return std::string(row.param.name); });

TEST(PackCommand, HelpPrintsTheUsageOnStandardOutput) {
  testsupport::TempDir dir;
  const ChildResult result = RunPack({"--help"}, dir.path());
  EXPECT_EQ(result.exitCode, 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // output begins with the usage.
  EXPECT_EQ(result.output.rfind("usage: scenotron-pack MODULE... [--title TEXT]", 0), 0u) << result.output;
  EXPECT_EQ(result.errors, "");
}

TEST(PackCommand, CheckReportsOnAFolderWithExitCodeZeroOrOne) {
  const fs::path demo = fs::path(SCN_BINARY_DIR) / "data";
  // Without the demo content the check below would have nothing intact to look at, so the test
  // stops here.
  ASSERT_TRUE(fs::exists(demo / "!textures" / "Menu.jpg")) << "the demo content is built with the tests";
  testsupport::TempDir dir;
  const ChildResult intact = RunPack({"--check", demo.string()}, dir.path());
  EXPECT_EQ(intact.exitCode, 0) << intact.output << intact.errors;
  EXPECT_EQ(intact.output, "");

  // The damage is done to a copy, as the built demo folder is shared with other tests.
  fs::copy(demo, dir.path() / "data", fs::copy_options::recursive);
  fs::remove(dir.path() / "data" / "!textures" / "Menu.jpg");
  // Replaces the copied playlist with a single line. The report expected below names the missing
  // picture alone, so a shortened playlist must not count as damage.
  dir.Write("data/muza/playlist.txt", "5:36 One\n");
  const ChildResult damaged = RunPack({"--check", "data"}, dir.path());
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(damaged.output,
            "!textures/Menu.jpg is missing: the show draws a blank rectangle in place of the track menu and its titles\n");
}

// --- a disk of three formats, played ---

// Stereo 16-bit samples of a WAV file as the capture tool writes it (44-byte header).
std::vector<int16_t> ReadWav(const fs::path& path, int& rate) {
  // A file shorter than the header gives no samples and leaves `rate` untouched, so the caller
  // should set it to 0 first and check it afterwards.
  const std::vector<uint8_t> bytes = assetgentest::ReadBytes(path);
  if (bytes.size() < 44) return {};
  // Bytes 24 to 27 of the header hold the sample rate, low byte first.
  rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Left and right alternate in the result, so frame i has its left sample at 2 × i.
    samples[i] = static_cast<int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
  }
  return samples;
}

// One unbroken stretch of sound, measured from the start of the recording.
struct Span {
  double start, end;  // seconds
};

// The stretches of sound, in 10 ms windows whose peak passes a low threshold.
std::vector<Span> SoundSpans(const std::vector<int16_t>& stereo, int rate) {
  // At 44100 Hz a window is 441 frames. The rate must be at least 100: a window of 0 frames would
  // keep the loop below from advancing.
  const size_t window = static_cast<size_t>(rate / 100);
  std::vector<Span> spans;
  bool sounding = false;
  // Counts in stereo frames, hence the halved size; an incomplete window at the end is ignored.
  for (size_t frame = 0; frame + window <= stereo.size() / 2; frame += window) {
    int peak = 0;
    // Only the left channel is measured.
    for (size_t i = frame; i < frame + window; ++i) peak = std::max(peak, std::abs(static_cast<int>(stereo[2 * i])));
    const double at = static_cast<double>(frame) / rate;
    // A loud window after a quiet one opens a span, and each loud window moves the end of the
    // latest span to its own end. Loud windows at 0.00 and 0.01 followed by a quiet one give a
    // span from 0.00 to 0.02. One quiet window is enough to split the sound in two.
    if (peak > 200 && !sounding) spans.push_back({at, at});
    if (peak > 200) spans.back().end = at + 0.01;
    sounding = peak > 200;
  }
  return spans;
}

// Row `row` of a 512 × 512 menu picture, upright.
assetgen::Image MenuRow(const assetgen::Image& menu, int row) {
  // Rows are counted from 0 at the top, so `menu` must already be upright; the picture on the disk
  // is stored upside down.
  const int top = assetgen::kMenuRowTop + assetgen::kMenuRowPitch * row;
  assetgen::Image band(assetgen::kMenuRowRight - assetgen::kMenuRowLeft, assetgen::kMenuRowHeight);
  for (int y = 0; y < band.height(); ++y)
    for (int x = 0; x < band.width(); ++x) band.at(x, y) = menu.at(assetgen::kMenuRowLeft + x, top + y);
  return band;
}

// Packs the same three modules afresh for each test, so no test sees another's disk. The fixtures
// are members built before SetUp runs, and the tests take the expected bytes and lengths from
// them.
class PackThreeFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pack_fixture::WriteFile((dir_.path() / "harbour.xm").string(), xm_.bytes));
    ASSERT_TRUE(pack_fixture::WriteFile((dir_.path() / "amber.mod").string(), mod_.bytes));
    ASSERT_TRUE(pack_fixture::WriteFile((dir_.path() / "third_song.s3m").string(), s3m_.bytes));
    // The order of the modules on the command line becomes the order of the tracks.
    pack_ = RunPack({"harbour.xm", "amber.mod", "third_song.s3m", "--title", "Three Formats", "--out", "disk"},
                    dir_.path());
    // A fatal failure in SetUp keeps the test body from running on a disk that was not made.
    ASSERT_EQ(pack_.exitCode, 0) << reliability::Describe(pack_) << pack_.errors;
  }

  testsupport::TempDir dir_;
  // 5.76 s, 7.68 s and 5.82 s: each a little under its whole second, as the playlist
  // rounds up; the S3M's title is all blanks, so its file name stands in.
  const pack_fixture::Fixture xm_ = pack_fixture::Xm("Glass Harbour", 48);
  const pack_fixture::Fixture mod_ = pack_fixture::Mod("Amber Mod");
  const pack_fixture::Fixture s3m_ = pack_fixture::S3m("", 165);
  ChildResult pack_;
};

TEST_F(PackThreeFormats, PrintsWritesTheModulesAndTheirPlaylist) {
  // Lengths are the rounded ones: 5.76 s prints as 0:06 and 7.68 s as 0:08.
  EXPECT_EQ(pack_.output,
            "01  Glass Harbour  0:06  FastTracker 2 v1.04 (xm)\n"
            "02  Amber Mod  0:08  ProTracker MOD (M.K.) (mod)\n"
            "03  third_song  0:06  Scream Tracker 3 (s3m)\n");
  EXPECT_EQ(pack_.errors, "");
  const fs::path disk = dir_.path() / "disk";
  // Modules are copied byte for byte and numbered by track; the MOD and the S3M also get the
  // extension .xm, whatever their format.
  EXPECT_EQ(assetgentest::ReadBytes(disk / "muza" / "01.xm"), xm_.bytes);
  EXPECT_EQ(assetgentest::ReadBytes(disk / "muza" / "02.xm"), mod_.bytes);
  EXPECT_EQ(assetgentest::ReadBytes(disk / "muza" / "03.xm"), s3m_.bytes);
  EXPECT_FALSE(fs::exists(disk / "muza" / "04.xm"));
  EXPECT_EQ(dir_.Read("disk/muza/playlist.txt"),
            "# The disk's tracks, one a line: M:SS Title (written by scenotron-pack)\n"
            "0:06 Glass Harbour\n0:08 Amber Mod\n0:06 third_song\n");
  // The demo's other files are all there.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assetgentest::GeneratedFolder())) {
    // Only presence is compared, since the menu picture, the playlist and the modules differ from
    // the demo's on purpose.
    const fs::path relative = fs::relative(entry.path(), assetgentest::GeneratedFolder());
    EXPECT_TRUE(fs::exists(disk / relative)) << relative;
  }
}

TEST_F(PackThreeFormats, MenuRowsHoldTheThreeTitlesAndTheRestAreEmpty) {
  assetgen::Image stored;
  int channels = 0;
  ASSERT_TRUE(assetgentest::DecodePicture(dir_.path() / "disk" / "!textures" / "Menu.jpg", stored, channels));
  ASSERT_EQ(stored.width(), 512);
  ASSERT_EQ(stored.height(), 512);
  // Turned upright so that the row positions used by MenuRow apply.
  const assetgen::Image menu = assetgen::FlippedVertically(stored);
  const assetgen::Image expected =
      assetgen::MenuPicture({{"Glass Harbour", 0, 6}, {"Amber Mod", 0, 8}, {"third_song", 0, 6}});
  const assetgen::Image empty = assetgen::MenuPicture({});
  // The same titles moved round by one, so that none of the three rows has its own title.
  const assetgen::Image shuffled =
      assetgen::MenuPicture({{"Amber Mod", 0, 8}, {"third_song", 0, 6}, {"Glass Harbour", 0, 6}});
  for (int row = 0; row < assetgen::kMenuRowCount; ++row) {
    const assetgen::Image got = MenuRow(menu, row);
    const float toExpected = assetgentest::MeanDifference(got, MenuRow(expected, row));
    EXPECT_LT(toExpected, 0.01f) << "row " << row + 1 << " is drawn as expected (JPEG's loss aside)";
    if (row < 3) {
      // The bound grows with the row's own JPEG loss: a row that is 0.004 off the expected picture
      // must be more than 0.017 off the wrong title. Closeness to the expected picture alone would
      // not show that the titles can be told apart.
      EXPECT_GT(assetgentest::MeanDifference(got, MenuRow(shuffled, row)), 3 * toExpected + 0.005f)
          << "row " << row + 1 << " holds its own title, not another's";
    } else {
      EXPECT_LT(assetgentest::MeanDifference(got, MenuRow(empty, row)), 0.01f) << "row " << row + 1 << " is empty";
    }
  }
}

TEST_F(PackThreeFormats, CaptureToolPlaysEachModuleForItsLengthWithShortSilencesBetween) {
  // Through the first track's second start: 6 + 8 + 6 s of playlist, three sweeps.
  const reliability::ChildResult capture = reliability::RunChild(
      {SCN_CAPTURE_EXE, "--data", "disk", "--size", "160x120", "--fps", "60", "--ticks", "1560", "--out", "frames",
       "--wav", "show.wav"},
      dir_.path().string(), kLimit);
  ASSERT_EQ(capture.exitCode, 0) << reliability::Describe(capture) << capture.errors;
  int rate = 0;
  const std::vector<int16_t> sound = ReadWav(dir_.path() / "show.wav", rate);
  // Must come before SoundSpans, which cannot work with the 0 left by a file that is too short.
  ASSERT_EQ(rate, 44100);
  const std::vector<Span> spans = SoundSpans(sound, rate);
  // The fourth span also bounds the silence after the third module, which the loop reads as
  // spans[i + 1].
  ASSERT_EQ(spans.size(), 4u) << "three modules, then the first again";
  const double lengths[] = {xm_.seconds, mod_.seconds, s3m_.seconds};
  for (size_t i = 0; i < 3; ++i) {
    // The sound lasts for the module's real length, not the rounded one in the playlist.
    EXPECT_NEAR(spans[i].end - spans[i].start, lengths[i], 0.15) << "module " << i + 1 << " plays whole";
    const double silence = spans[i + 1].start - spans[i].end;
    // The silence is what rounding up adds plus the 1.5 s sweep. The MOD has the longest: 8 - 7.68
    // = 0.32 s, about 1.82 s in all.
    EXPECT_LE(silence, 2.0) << "silence after module " << i + 1;
  }
  EXPECT_NEAR(spans[0].start, 0.0, 0.02) << "the first module starts with the show";
}

// --- pictures, scene and mistakes ---

TEST(PackDisk, PicturesOfTheSameNameReplaceTheDemosAndTheSceneBringsItsPictures) {
  testsupport::TempDir dir;
  const fs::path root = dir.path();
  ASSERT_TRUE(pack_fixture::WriteFile((root / "song.xm").string(), pack_fixture::Xm("Song", 16).bytes));
  // Plain text serves as picture and scene here, because the test follows the bytes to their place
  // on the disk. The name differs from the disk's author1.jpg only in case, which must still count
  // as the same name.
  dir.Write("pictures/Author1.JPG", "my own author picture");
  dir.Write("pictures/holiday.jpg", "no such picture on the disk");
  dir.Write("scene/room.3ds", "my scene");
  dir.Write("scene/Carpet.jpg", "its texture");
  // Lies beside the scene but is no picture, so it must stay behind.
  dir.Write("scene/notes.txt", "not a picture");
  pack::PackOptions options;
  options.modules = {(root / "song.xm").string()};
  options.picturesDir = (root / "pictures").string();
  options.sceneFile = (root / "scene" / "room.3ds").string();
  options.outDir = (root / "disk").string();
  std::ostringstream out, err;
  // Called in this process rather than as a child, so both streams can be compared as strings. The
  // unmatched picture is only reported and does not change the result of 0.
  ASSERT_EQ(pack::PackDisk(options, out, err), 0) << err.str();

  EXPECT_EQ(dir.Read("disk/!textures/author1.jpg"), "my own author picture");
  // The replacement takes the disk's spelling of the name instead of adding a second file.
  EXPECT_FALSE(fs::exists(root / "disk" / "!textures" / "Author1.JPG"));
  EXPECT_EQ(dir.Read("disk/!models/Scene.3ds"), "my scene");
  EXPECT_EQ(dir.Read("disk/!models/Carpet.jpg"), "its texture");
  EXPECT_FALSE(fs::exists(root / "disk" / "!models" / "notes.txt"));
  // Compared whole, so the ignored notes.txt must not be mentioned either.
  EXPECT_EQ(err.str(), "scenotron-pack: " + (root / "pictures" / "holiday.jpg").string() +
                           ": the disk has no picture of that name; left out\n");
  // 16 rows last 1.92 s, listed as 0:02.
  EXPECT_EQ(out.str(), "01  Song  0:02  FastTracker 2 v1.04 (xm)\n");
}

// One way for packing to be refused. The first module is followed by a good one in each case, so
// the refusal has to cover the whole disk.
struct MistakeCase {
  const char* name;
  std::string firstModule;  // written into the folder under this name
  std::vector<uint8_t> firstBytes;
  bool outHoldsAFile;
  const char* error;  // after "scenotron-pack: " and the folder
};

class PackDiskMistakes : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(PackDiskMistakes, NothingIsWrittenAndTheReasonIsGiven) {
  const MistakeCase& c = GetParam();
  testsupport::TempDir dir;
  const fs::path root = dir.path();
  ASSERT_TRUE(pack_fixture::WriteFile((root / c.firstModule).string(), c.firstBytes));
  ASSERT_TRUE(pack_fixture::WriteFile((root / "good.xm").string(), pack_fixture::Xm("Good", 16).bytes));
  if (c.outHoldsAFile) dir.Write("disk/mine.txt", "keep me");
  pack::PackOptions options;
  options.modules = {(root / c.firstModule).string(), (root / "good.xm").string()};
  options.outDir = (root / "disk").string();
  std::ostringstream out, err;
  EXPECT_EQ(pack::PackDisk(options, out, err), 1);
  // The text is cut at the first parenthesis, where the detail about a bad module begins, so the
  // test does not depend on its wording; that is why the expected text ends in a blank. With no
  // parenthesis the whole message is compared.
  EXPECT_EQ(err.str().substr(0, err.str().find('(')), "scenotron-pack: " + root.string() + "/" + c.error);
  EXPECT_EQ(out.str(), "");
  // A folder that was already there keeps its file and gains nothing; otherwise the output folder
  // must not even be created.
  if (c.outHoldsAFile) {
    EXPECT_EQ(dir.Read("disk/mine.txt"), "keep me");
    EXPECT_FALSE(fs::exists(root / "disk" / "muza"));
  } else {
    EXPECT_FALSE(fs::exists(root / "disk"));
  }
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// In the second case both modules are good, which leaves the file in the output folder as the only
// reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackDiskMistakes,
    ::testing::Values(MistakeCase{"NotAModule", "notes.xm", Bytes("just some words, no music in them"), false,
                                  "notes.xm: not a module libopenmpt plays "},
                      MistakeCase{"OutNotEmpty", "first.xm", pack_fixture::Xm("First", 16).bytes, true,
                                  "disk: is not an empty folder; give one that does not exist yet or is empty\n"}),
    [](const ::testing::TestParamInfo<MistakeCase>& row) { return std::string(row.param.name); });

}  // namespace
