// The generated data folder: every file the program opens, decodable, of the
// expected size and orientation, and the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <sys/wait.h>

#include "overlay/picture_show_files.h"
#include "tests/assetgen/generated_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/content_set.h"
#include "tools/assetgen/covers.h"
#include "tools/assetgen/data_folder.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/assetgen/picture_show.h"
#include "tools/assetgen/ui_pictures.h"

namespace {

using assetgen::Image;
using assetgentest::DecodePicture;
using assetgentest::GeneratedFolder;

// Turns a data name, written with backslashes, into a path in the shared generated folder. The
// first call in the process writes the whole set, so whichever test runs first pays for it.
std::filesystem::path PathOf(const std::string& dataName) { return assetgen::DataPath(GeneratedFolder(), dataName); }

struct PictureCase {
  std::string name;
  int width, height;
  int channels;  // 3 for JPEG and BMP, 4 for TGA with alpha
};

// The fixed names come first, then the picture show's names from the overlay's own lists, so a
// name added to one of those lists is expected here without an edit.
std::vector<PictureCase> ExpectedPictures() {
  std::vector<PictureCase> cases = {
      {"!textures\\vinyxc.jpg", 1024, 768, 3},         {"!textures\\vinyxc2.jpg", 1024, 768, 3},
      {"!textures\\vinyx_end_cover.jpg", 1024, 768, 3}, {"!textures\\vinyx_4.jpg", 512, 256, 3},
      {"!textures\\Menu.jpg", 512, 512, 3},             {"!textures\\Selected.jpg", 352, 29, 3},
      {"!textures\\cursor.tga", 32, 32, 4},             {"!textures\\Window.tga", 512, 512, 4},
      {"!textures\\setup.bmp", 128, 128, 3},            {"!textures\\!greets.jpg", 256, 128, 3},
      {"!models\\table.jpg", 512, 512, 3},              {"!models\\wood.jpg", 512, 512, 3},
      {"!models\\deck.jpg", 512, 512, 3},               {"!models\\platter.jpg", 256, 256, 3},
      {"!models\\vinyl.jpg", 1024, 1024, 3},            {"!models\\trim.jpg", 256, 256, 3},
      {"!models\\acrylic.jpg", 256, 256, 3},            {"!models\\brass.jpg", 256, 64, 3},
      {"badgeop.bmp", 512, 128, 3},                     {"point.bmp", 256, 256, 3},
      {"particle.bmp", 32, 32, 3},
  };
  for (const char* f : overlay::kAuthorPictureFiles) cases.push_back({f, 256, 128, 3});
  for (const char* f : overlay::kGreetingPictureFiles) cases.push_back({f, 256, 128, 3});
  for (const char* f : overlay::kPulsePictureFiles) cases.push_back({f, 256, 256, 3});
  return cases;
}

TEST(AssetgenContentSet, EveryPictureExistsAndDecodesAtItsSize) {
  const std::vector<PictureCase> cases = ExpectedPictures();
  // 21 pictures listed by hand and 34 from the three overlay lists. A change to any of these lists
  // has to be matched here.
  EXPECT_EQ(cases.size(), 21u + 34u);
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Image picture;
    int channels = 0;
    // ASSERT leaves the whole test, so the pictures after the first one that fails to decode are
    // not looked at.
    ASSERT_TRUE(DecodePicture(PathOf(c.name), picture, channels));
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
    // This is the channel count stored in the file; the decoded picture itself is expanded to four
    // channels whatever the file holds.
    EXPECT_EQ(channels, c.channels);
  }
}

TEST(AssetgenContentSet, SceneAndSettingsFilesExist) {
  for (const char* name : {"!models\\Scene.3ds", "!models\\Obj1.3ds", "Engine.cfg", "emitter1.cfg"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(name))) << name;
  }
}

// Pictures the program shows through the upside-down texture path are stored
// flipped; the picture show's are stored upright.
TEST(AssetgenContentSet, PicturesAreStoredInTheOrientationTheirPathNeeds) {
  struct Case {
    const char* name;
    Image upright;
    bool flipped;
  };
  // The upright pictures are drawn afresh in memory and serve as the reference for what the folder
  // holds.
  const Case cases[] = {
      {"!textures\\vinyxc.jpg", assetgen::StartCoverA(), true},
      {"!textures\\vinyx_end_cover.jpg", assetgen::EndCover(), true},
      {"!textures\\vinyx_4.jpg", assetgen::CornerLogo(), true},
      {"!textures\\Menu.jpg", assetgen::MenuPicture(assetgen::DemoMenuTracks()), true},
      {"!textures\\!greets.jpg", assetgen::GreetingsTitle(), false},
      {overlay::kAuthorPictureFiles[0], assetgen::AuthorPicture(0), false},
      {overlay::kPulsePictureFiles[2], assetgen::PulsePicture(2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image stored;
    int channels = 0;
    ASSERT_TRUE(DecodePicture(PathOf(c.name), stored, channels));
    const Image expected = c.flipped ? assetgen::FlippedVertically(c.upright) : c.upright;
    const Image wrong = c.flipped ? c.upright : assetgen::FlippedVertically(c.upright);
    const float right = assetgentest::MeanDifference(stored, expected);
    // The bound leaves room for the loss of JPEG compression, so the stored picture need not match
    // exactly.
    EXPECT_LT(right, 0.02f);
    // The opposite orientation has to fit at least three times worse. With a difference of 0.01
    // the wrong way up must exceed 0.03, so a picture that looks nearly the same both ways cannot
    // pass by chance.
    EXPECT_GT(assetgentest::MeanDifference(stored, wrong), right * 3.0f);
  }
}

// Rows of the menu picture (in the file, which is stored upside down) hold the
// titles; the gaps between rows and the picture's corners stay black. The picture
// is added onto the scene, so the titles and the lengths are near white, to stand
// out over bright parts behind them, and the rows' backgrounds are black, adding
// nothing that would take contrast away.
TEST(AssetgenContentSet, MenuTitlesSitOnTheHitRowsOverBlack) {
  Image file;
  int channels = 0;
  ASSERT_TRUE(DecodePicture(PathOf("!textures\\Menu.jpg"), file, channels));
  const Image menu = assetgen::FlippedVertically(file);
  // The smallest channel stands for the pixel, so only a colour near white counts as bright: (1,
  // 0.2, 0.2) gives 0.2.
  const auto grey = [&](int x, int y) { return std::min({menu.at(x, y).r, menu.at(x, y).g, menu.at(x, y).b}); };
  const auto brightest = [&](int y0, int y1, int x0 = assetgen::kMenuRowLeft, int x1 = assetgen::kMenuRowRight) {
    float best = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) best = std::max(best, grey(x, y));
    return best;
  };
  // Share of the row's pixels whose smallest channel is below 0.04, which is about 10 of 255
  // levels. Both counters run over the full width between kMenuRowLeft and kMenuRowRight.
  const auto darkShare = [&](int y0, int y1) {
    int dark = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = assetgen::kMenuRowLeft; x < assetgen::kMenuRowRight; ++x, ++all) dark += grey(x, y) < 0.04f;
    return static_cast<float>(dark) / static_cast<float>(all);
  };
  constexpr int kLengthColumns = 60;  // the lengths stand right-aligned at the row's end
  for (int row = 0; row < 10; ++row) {
    const int top = assetgen::kMenuRowTop + assetgen::kMenuRowPitch * row;
    const int bottom = top + assetgen::kMenuRowHeight;
    // The search for the title leaves out the first 44 columns and the length columns, so bright
    // pixels there cannot stand in for a missing title.
    EXPECT_GT(brightest(top + 4, bottom - 4, assetgen::kMenuRowLeft + 44, assetgen::kMenuRowRight - kLengthColumns),
              0.92f) << "title of row " << row;
    EXPECT_GT(brightest(top + 4, bottom - 4, assetgen::kMenuRowRight - kLengthColumns, assetgen::kMenuRowRight), 0.9f)
        << "length of row " << row;
    // Up to 40 percent of the pixels may belong to letters and their soft edges; the rest must be
    // dark.
    EXPECT_GT(darkShare(top + 2, bottom - 3), 0.6f) << "background of row " << row;
    // Ten rows have nine gaps between them, so the last row has none to check. The scan starts 2
    // pixels below the row and ends 1 pixel before the next, clear of what may spill over the row
    // edges.
    if (row < 9) {
      EXPECT_LT(brightest(bottom + 2, top + assetgen::kMenuRowPitch - 1), 0.12f);
    }
  }
  // Points 2 pixels in from each corner of the 512 by 512 picture.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{509, 2}, std::pair{2, 509}, std::pair{509, 509}}) {
    EXPECT_LT(menu.at(x, y).r + menu.at(x, y).g + menu.at(x, y).b, 0.05f);
  }
}

// Pictures added onto the scene or the window content are black at their edges.
TEST(AssetgenContentSet, AdditivePicturesHaveBlackBackgrounds) {
  std::vector<std::string> names = {"!textures\\vinyx_4.jpg", "!textures\\!greets.jpg", "point.bmp", "particle.bmp"};
  for (const char* f : overlay::kAuthorPictureFiles) names.push_back(f);
  for (const char* f : overlay::kGreetingPictureFiles) names.push_back(f);
  for (const char* f : overlay::kPulsePictureFiles) names.push_back(f);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Image picture;
    int channels = 0;
    ASSERT_TRUE(DecodePicture(PathOf(name), picture, channels));
    // Brightest single channel found along the top and bottom pixel rows. A channel is enough,
    // since a strongly coloured edge would show in an added picture as much as a white one.
    float edge = 0;
    for (int x = 0; x < picture.width(); ++x)
      for (const int y : {0, picture.height() - 1}) {
        const assetgen::Color& c = picture.at(x, y);
        edge = std::max({edge, c.r, c.g, c.b});
      }
    EXPECT_LT(edge, 0.08f);
  }
}

TEST(AssetgenContentSet, CursorTipIsTheTopLeftPixelAndTheWindowCentreIsClear) {
  Image cursor, frame;
  int channels = 0;
  ASSERT_TRUE(DecodePicture(PathOf("!textures\\cursor.tga"), cursor, channels));
  // Exact comparison works for alpha here: the decoder divides bytes by 255, so 255 becomes
  // exactly 1 and 0 exactly 0.
  EXPECT_EQ(cursor.at(0, 0).a, 1.0f);
  EXPECT_EQ(cursor.at(31, 0).a, 0.0f);
  EXPECT_EQ(cursor.at(0, 31).a, 0.0f);
  EXPECT_GT(cursor.at(3, 8).a, 0.9f);  // inside the arrow
  ASSERT_TRUE(DecodePicture(PathOf("!textures\\Window.tga"), frame, channels));
  EXPECT_EQ(frame.at(256, 256).a, 0.0f);
  EXPECT_EQ(frame.at(100, 400).a, 0.0f);
  // The middle of each side, 4 pixels in from the border (511 - 4 = 507), must be fully opaque,
  // while the points inside the frame are fully clear.
  for (const auto& [x, y] : {std::pair{4, 256}, std::pair{256, 4}, std::pair{507, 256}, std::pair{256, 507}}) {
    EXPECT_EQ(frame.at(x, y).a, 1.0f);
  }
}

// Splits at any run of spaces or line breaks, so the tests depend on the order of the tokens and
// not on the layout of the text.
std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

TEST(AssetgenContentSet, SettingsFilesHoldTheirTokens) {
  const std::vector<std::string> engine = Tokens(assetgen::EngineSettingsText());
  ASSERT_EQ(engine.size(), 10u);
  for (const std::string& t : engine) {
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    // strtod stops at the first character that is not part of a number, so "1.5x" would leave end
    // at the x. Only a token that is a number throughout reaches the terminating zero.
    EXPECT_EQ(*end, '\0') << t;
    EXPECT_LE(t.size(), 19u);
  }
  const std::vector<std::string> emitter = Tokens(assetgen::EmitterSettingsText());
  ASSERT_EQ(emitter.size(), 12u);
  EXPECT_GE(std::atoi(emitter[0].c_str()), 1);
  // Tokens 9 and 10 are compared as a lower and an upper value and must not be equal.
  EXPECT_LT(std::atof(emitter[9].c_str()), std::atof(emitter[10].c_str()));
  EXPECT_LE(emitter[11].size(), 15u);
  // The last token is a data name, so the file it names must be part of the generated set.
  EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(emitter[11])));
}

// The tool itself, run twice (music included when it is built in).
TEST(AssetgenContentSet, TwoRunsOfTheToolWriteIdenticalBytes) {
  testsupport::TempDir first, second;
  for (const auto* dir : {&first, &second}) {
    // The quotes keep a path with spaces together as one argument in the shell.
    const std::string command = std::string("\"") + SCN_ASSETGEN_EXE + "\" --out \"" + dir->path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(first.path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const auto relative = std::filesystem::relative(entry.path(), first.path());
    // A file that the second run did not write reads as empty, so it differs from any file with
    // content.
    EXPECT_EQ(assetgentest::ReadBytes(entry.path()), assetgentest::ReadBytes(second.path() / relative)) << relative;
  }
  // Without this the test would pass on an empty folder, where the loop compares nothing.
  EXPECT_GT(files, 50u);
}

// Runs the tool through the shell with its error output dropped and returns its exit code, or -1
// when it did not exit normally, for instance when a signal ended it.
int RunTool(const std::string& arguments) {
  const int status = std::system((std::string("\"") + SCN_ASSETGEN_EXE + "\" " + arguments + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetgenTool, ContactSheetHasACellForEveryPicture) {
  testsupport::TempDir dir;
  const std::filesystem::path sheet = dir.path() / "sheet.png";
  ASSERT_EQ(RunTool("--out \"" + (dir.path() / "data").string() + "\" --contact-sheet \"" + sheet.string() + "\""), 0);
  size_t pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path() / "data")) {
    const std::string ext = entry.path().extension().string();
    // Each comparison yields a bool, which adds 1 for a picture and 0 for other files.
    pictures += ext == ".jpg" || ext == ".tga" || ext == ".bmp";
  }
  Image png;
  int channels = 0;
  ASSERT_TRUE(DecodePicture(sheet, png, channels));
  // Counts in both directions: a picture that the tool writes but ExpectedPictures does not list
  // fails here.
  EXPECT_EQ(pictures, ExpectedPictures().size());
  // Adding 6 before the division rounds up to whole rows: 55 pictures give 61 / 7 = 8 rows and a
  // height of 10 + 8 * 236 = 1898.
  EXPECT_EQ(png.height(), 10 + static_cast<int>((pictures + 6) / 7) * 236);  // seven cells a row
}

TEST(AssetgenTool, RefusesMissingOrUnknownArguments) {
  // Exit code 2 stands for arguments the tool cannot use, 1 for a run that fails afterwards.
  EXPECT_EQ(RunTool(""), 2);
  EXPECT_EQ(RunTool("--out"), 2);
  EXPECT_EQ(RunTool("--out /tmp/x --colour red"), 2);
  // The proc file system takes no new folders, not even from root, so the write fails whoever runs
  // the test.
  EXPECT_EQ(RunTool("--out /proc/assetgen-cannot-write-here"), 1);
}

}  // namespace
