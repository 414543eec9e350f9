// The content check on the demo data and on copies of it with one thing wrong each:
// the lines it reports, in order, and its exit code.
#include "tools/content-check/content_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content-check/small_scene.h"
#include "tests/pack/module_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tools/assetgen/image_files.h"

namespace {

using contentchecktest::DemoCopy;
using contentchecktest::SmallScene;
using Lines = std::vector<std::string>;

// The path is relative to the data folder. The expected lines below spell it out again in their
// text, so a change here has to be made there too.
constexpr const char* kScene = "!models/Scene.3ds";
// All ten numbers Engine.cfg should hold are present (3 + 3 + 3 + 1), with the ambient colour at
// zero. A shorter text would add the finding about missing numbers to the cases that use this one.
constexpr const char* kBlackSettings = "1.0 0.045 0.0\n0 0 0\n0 0 0\n0.0\n";

// What one run of the check gives back. The exit code starts at -1, which is neither of the two
// values the tests expect, so a code that was never set cannot pass for a result.
struct Outcome {
  int exitCode = -1;
  Lines lines;
};

// Runs the check with a string stream as its report and splits the text at the line ends. The
// newline after the last finding yields no extra empty line, and an empty report yields no lines,
// so it compares equal to an empty list of findings.
Outcome Check(const std::filesystem::path& dir) {
  std::ostringstream report;
  Outcome outcome;
  outcome.exitCode = contentcheck::CheckDataDirectory(dir, report);
  std::istringstream in(report.str());
  for (std::string line; std::getline(in, line);) outcome.lines.push_back(line);
  return outcome;
}

// The small scene with `change` applied, as the main scene.
std::function<void(const DemoCopy&)> Scene(std::function<void(assetgen::SceneDef&)> change) {
  // The change is captured by value because the returned function is kept in the case table long
  // after this call has ended. Each run starts from a fresh SmallScene, so what one case takes
  // away is still there in the next.
  return [change](const DemoCopy& data) {
    assetgen::SceneDef scene = SmallScene();
    change(scene);
    data.WriteScene(kScene, scene);
  };
}

// Encodes a plain grey, opaque picture of the given size. The encoder is a plain function pointer,
// so it must match this signature exactly; a case can pair any encoder with any file name to get
// contents that contradict the extension.
std::vector<uint8_t> Picture(int width, int height, std::vector<uint8_t> (*encode)(const assetgen::Image&)) {
  return encode(assetgen::Image(width, height, {0.5f, 0.5f, 0.5f, 1.0f}));
}

// Gives the JPEG encoder the one-argument form whose address Picture accepts.
std::vector<uint8_t> Jpeg(const assetgen::Image& image) { return assetgen::EncodeJpeg(image); }

// One row of the table: a change to a fresh copy of the demo data and the complete report expected
// afterwards. The findings are compared as whole lines in their order, and an empty list also
// means that exit code 0 is expected. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct CheckCase {
  const char* name;
  std::function<void(const DemoCopy&)> change;
  Lines findings;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name;
// without it a failure would show the struct as raw bytes.
void PrintTo(const CheckCase& check, std::ostream* out) { *out << check.name; }

// The table is built once, on the first call, and returned by reference. Building it touches no
// file: the changes are only stored here and run later, in the test body, against that test's own
// copy.
const std::vector<CheckCase>& Cases() {
  static const std::vector<CheckCase> cases = {
      {"DemoData", [](const DemoCopy&) {}, {}},
      {"SmallSceneAsIntended", Scene([](assetgen::SceneDef&) {}), {}},
      {"ModuleThatDoesNotLoad",
       [](const DemoCopy& data) { data.WriteText("muza/03.xm", "no module, just words"); },
       {"muza/03.xm does not load as a module: track 3 is silent; its countdown and the tonearm go on"}},
      {"PlaylistOfThreeTracksNeedsThreeModules",
       [](const DemoCopy& data) {
         // Three lines make a show of three tracks, so the module of the fourth can go without a
         // finding. The first three modules stay as they are and must still agree with the lengths
         // given here.
         data.WriteText("muza/playlist.txt", "5:36 a\n3:42 b\n4:52 c\n");
         data.Remove("muza/04.xm");
       },
       {}},
      // Modules of 5.76 s and 30.72 s in place of the first two.
      {"PlaylistFarLongerThanItsModule",
       [](const DemoCopy& data) {
         // The 5.76 s are reported as 0:06, and the silence of 30 - 5.76 = 24.24 s as 0:24.
         data.Write("muza/01.xm", pack_fixture::Xm("Short", 48).bytes);
         data.WriteText("muza/playlist.txt", "0:30 a\n0:08 b\n");  // 2.24 s of silence: no word
         // The second module is just as short, but its playlist line asks for only 8 s, so the
         // report must stop at one line although both tracks outlast their modules.
         data.Write("muza/02.xm", pack_fixture::Xm("Shorter", 48).bytes);
       },
       {"muza/01.xm plays 0:06 and the playlist gives track 1 0:30: 0:24 of silence follow it"}},
      {"PlaylistShorterThanItsModule",
       [](const DemoCopy& data) {
         data.Write("muza/01.xm", pack_fixture::Xm("Short", 48).bytes);
         // The length grows with the arguments: 48 gives 5.76 s, which is 0.12 s apiece, and 64
         // taken 4 times gives 256 x 0.12 = 30.72 s, reported as 0:31. Against the 10 s of its
         // playlist line this is the one track of the three that earns a finding.
         data.Write("muza/02.xm", pack_fixture::Xm("Cut", 64, 4).bytes);
         // The first plays 1.24 s into the swing: no word.
         data.WriteText("muza/playlist.txt", "0:07 a\n0:10 b\n0:05 c\n");
         data.Write("muza/03.xm", pack_fixture::Mod("Rings out").bytes);  // 1.18 s past the swing: no word
       },
       {"muza/02.xm plays 0:31 and the playlist gives track 2 0:10: its last 0:20 are cut off"}},
      {"MalformedPlaylistLine",
       [](const DemoCopy& data) { data.WriteText("muza/playlist.txt", "5:36 a\n3:4 b\n"); },
       {"muza/playlist.txt:2: no length M:SS at the start of \"3:4 b\"; track 2 keeps 3:42"}},
      {"SceneWithoutCameras",
       Scene([](assetgen::SceneDef& s) { s.cameras.clear(); }),
       {"!models/Scene.3ds has no camera: nothing of the scene is drawn"}},
      {"SceneWithOneCamera",
       Scene([](assetgen::SceneDef& s) { s.cameras.resize(1); }),
       {"!models/Scene.3ds has 1 camera: the keys 2 to 6 show camera 1, as the key 1 does"}},
      {"SceneWithFiveCameras",
       Scene([](assetgen::SceneDef& s) { s.cameras.resize(5); }),
       {"!models/Scene.3ds has 5 cameras: the key 6 shows camera 5, as the key 5 does"}},
      {"SceneWithoutLightsAndBlackAmbient",
       [](const DemoCopy& data) {
         // Scene returns a function, and it is called at once with the copy so that this case can
         // change a second file as well. Both changes are needed: the next case removes the lights
         // but keeps the demo's Engine.cfg, and expects no finding.
         Scene([](assetgen::SceneDef& s) { s.omniLights.clear(); })(data);
         data.WriteText("Engine.cfg", kBlackSettings);
       },
       {"!models/Scene.3ds has no light (a flr light gives none) and the ambient colour of Engine.cfg is black: the "
        "scene is black"}},
      {"SceneWithoutLightsLitByTheAmbient", Scene([](assetgen::SceneDef& s) { s.omniLights.clear(); }), {}},
      {"SceneWithOnlyAFlareAndBlackAmbient",
       [](const DemoCopy& data) {
         // The lamp is the scene's only light, and a name beginning with "flr" turns it into a
         // flare, which lights nothing. The finding is therefore the same as with no light at all.
         // The glow picture point.bmp is still in the copy, so no line about it follows.
         Scene([](assetgen::SceneDef& s) { s.omniLights[0].name = "flrsun"; })(data);
         data.WriteText("Engine.cfg", kBlackSettings);
       },
       {"!models/Scene.3ds has no light (a flr light gives none) and the ambient colour of Engine.cfg is black: the "
        "scene is black"}},
      {"SceneLitBySpotLightOnly",
       [](const DemoCopy& data) {
         // A spot light takes the place of the only omni light. With the ambient colour black as
         // well, the empty report shows that a spot light alone counts as light.
         Scene([](assetgen::SceneDef& s) {
           s.omniLights.clear();
           assetgen::SpotDef spot;
           spot.name = "spot";
           spot.position = {0, -200, 300};
           // The position and the target each get a single key at frame 0, as do the two cone
           // angles, so the spot stands still; the hotspot of 30 lies within the falloff of 40.
           spot.positions = {{0, spot.position}};
           spot.targets = {{0, {0, 0, 0}}};
           spot.hotspots = {{0, 30}};
           spot.falloffs = {{0, 40}};
           s.spotLights.push_back(spot);
         })(data);
         data.WriteText("Engine.cfg", kBlackSettings);
       },
       {}},
      {"SceneWithoutRecordAndTonearm",
       Scene([](assetgen::SceneDef& s) {
         // The indices rely on the order in which SmallScene adds its meshes: the platter first,
         // the tonearm second. Swapping them there would rename the wrong mesh here.
         s.objects[0].name = "record";
         s.objects[1].name = "Igarm";  // the names are case-sensitive
       }),
       {"!models/Scene.3ds has no mesh whose name begins with \"pl\": no record spins",
        "!models/Scene.3ds has no mesh whose name begins with \"ig\": no tonearm turns to the tracks"}},
      {"TextureMapMissing",
       Scene([](assetgen::SceneDef& s) { s.materials[0].textureMap = "gone.jpg"; }),
       {"!models/gone.jpg, the texture map of the material WOOD in !models/Scene.3ds, is missing: the show stops at a "
        "message box \"Error!!!!\" and draws the material without it"}},
      {"TextureMapNamedInAnotherCase",
       Scene([](assetgen::SceneDef& s) { s.materials[0].textureMap = "WOOD.JPG"; }),
       {}},
      {"TextureMapNotAJpeg",
       [](const DemoCopy& data) {
         // The file exists and its name ends in .jpg, but it holds a BMP. Only its contents can
         // give it away, which sets this case apart from the missing map above.
         Scene([](assetgen::SceneDef& s) { s.materials[0].textureMap = "paint.jpg"; })(data);
         data.Write("!models/paint.jpg", Picture(16, 16, assetgen::EncodeBmp));
       },
       {"!models/paint.jpg, the texture map of the material WOOD in !models/Scene.3ds, is not a JPEG picture: the show "
        "stops at a message box \"Error!!!!\" and draws the material without it"}},
      {"OpacityMapMissing",
       Scene([](assetgen::SceneDef& s) { s.materials[0].opacityMap = "mask.bmp"; }),
       {"mask.bmp, the opacity map of the material WOOD in !models/Scene.3ds, is missing: the show stops at a message "
        "box \"Error!!!!\" and draws the material without it"}},
      {"EmitterWithoutSettings",
       Scene([](assetgen::SceneDef& s) { s.objects.push_back(contentchecktest::Box("emitterFog", "WOOD")); }),
       {"the emitter mesh emitterFog of !models/Scene.3ds has no settings file emitterFog.cfg: it gives 250 white "
        "untextured particles with the default settings"}},
      {"EmitterWithSettings",
       Scene([](assetgen::SceneDef& s) { s.objects.push_back(contentchecktest::Box("emitter1", "WOOD")); }),
       {}},
      {"EmitterTextureMissing",
       [](const DemoCopy& data) {
         Scene([](assetgen::SceneDef& s) { s.objects.push_back(contentchecktest::Box("emitter1", "WOOD")); })(data);
         // The copy already has an emitter1.cfg, as the case before shows by expecting no finding.
         // It is replaced by one whose last line names a picture the copy does not hold.
         data.WriteText("emitter1.cfg", "220 0.35 240 0.45 7\n255 190 110 150\n120 1000000\nsmoke.bmp\n");
       },
       {"smoke.bmp, the particle texture emitter1.cfg names, is missing: the particles of emitter1 are drawn "
        "untextured"}},
      {"FlareWithoutGlowPicture",
       [](const DemoCopy& data) {
         // The flare is added next to the lamp instead of replacing it, so the scene stays lit and
         // the missing glow picture is the only thing to report.
         Scene([](assetgen::SceneDef& s) {
           assetgen::OmniDef flare;
           flare.name = "flr1";
           s.omniLights.push_back(flare);
         })(data);
         data.Remove("point.bmp");
       },
       {"point.bmp is missing: the flares of !models/Scene.3ds are drawn untextured"}},
      {"MenuMissing",
       [](const DemoCopy& data) { data.Remove("!textures/Menu.jpg"); },
       {"!textures/Menu.jpg is missing: the show draws a blank rectangle in place of the track menu and its titles"}},
      {"MenuNamedInAnotherCase",
       [](const DemoCopy& data) { data.Rename("!textures/Menu.jpg", "!textures/MENU.JPG"); },
       {}},
      {"MenuNotAJpeg",
       [](const DemoCopy& data) { data.Write("!textures/Menu.jpg", Picture(512, 512, assetgen::EncodeTga)); },
       {"!textures/Menu.jpg is not a JPEG picture: the show draws a blank rectangle in place of the track menu and its "
        "titles"}},
      {"MenuDamaged",
       [](const DemoCopy& data) { data.WriteText("!textures/Menu.jpg", "\xFF\xD8\xFF garbage"); },
       {"!textures/Menu.jpg is no picture the program can decode: the show draws a blank rectangle in place of the "
        "track menu and its titles"}},
      {"MenuTwiceTheSizeStillFits",
       [](const DemoCopy& data) { data.Write("!textures/Menu.jpg", Picture(1024, 1024, Jpeg)); },
       {}},
      {"HighlightOutOfProportion",
       [](const DemoCopy& data) { data.Write("!textures/Selected.jpg", Picture(64, 64, Jpeg)); },
       {"!textures/Selected.jpg is 64 x 64: the show stretches it over 352 x 29 design units, out of proportion"}},
      {"CursorWithoutAlpha",
       [](const DemoCopy& data) { data.Write("!textures/cursor.tga", Picture(32, 32, assetgen::EncodeBmp)); },
       {"!textures/cursor.tga has no alpha channel (a 32-bit TGA has one): the mouse cursor is drawn as an opaque "
        "rectangle"}},
      {"SetupPictureMissing",
       [](const DemoCopy& data) { data.Remove("!textures/setup.bmp"); },
       {"!textures/setup.bmp is missing: the setup dialog shows an empty frame"}},
      {"GreetingMissing",
       [](const DemoCopy& data) { data.Remove("!textures/greet07.jpg"); },
       {"!textures/greet07.jpg is missing: the show draws a blank rectangle in place of a greeting of the picture "
        "show"}},
      {"EngineSettingsMissing",
       [](const DemoCopy& data) { data.Remove("Engine.cfg"); },
       {"Engine.cfg is missing: the light attenuation is 1.0, 0.1, 0.0 and the ambient colour black"}},
      {"EngineSettingsShort",
       [](const DemoCopy& data) { data.WriteText("Engine.cfg", "1.0 0.045\t0.0\n"); },
       {"Engine.cfg holds 3 of its 10 numbers: the missing ones keep 1.0, 0.1, 0.0 for the attenuation and 0 for the "
        "ambient colour"}},
      {"SceneMissing",
       [](const DemoCopy& data) { data.Remove(kScene); },
       {"!models/Scene.3ds is missing: nothing of the scene is drawn"}},
      {"SceneWithEditorFirst",
       [](const DemoCopy& data) {
         // The main chunk (12 bytes) holding the editor section (6 bytes) as its first sub-chunk.
         data.Write(kScene, {0x4D, 0x4D, 12, 0, 0, 0, 0x3D, 0x3D, 6, 0, 0, 0});
       },
       {"!models/Scene.3ds is not a scene file as the reader needs it: the program ends at start-up with \"Error in "
        "3ds "
        "file !?!?!\""}},
      {"ObjectSceneMissing",
       [](const DemoCopy& data) { data.Remove("!models/Obj1.3ds"); },
       {"!models/Obj1.3ds is missing: the info window shows no object"}},
      {"ObjectSceneWithoutMesh",
       [](const DemoCopy& data) {
         // Written directly because Scene always writes to the main scene's path. The result has
         // neither a record nor a tonearm mesh, yet a single line is expected: those two findings
         // concern the main scene only.
         assetgen::SceneDef empty = SmallScene();
         empty.objects.clear();
         data.WriteScene("!models/Obj1.3ds", empty);
       },
       {"!models/Obj1.3ds has no mesh: the info window shows no object"}},
  };
  return cases;
}

class ContentCheck : public ::testing::TestWithParam<CheckCase> {};

// Every case works on its own copy in its own temporary folder, so changes cannot leak from one
// case to another or into the built demo data.
TEST_P(ContentCheck, ReportsWhatTheShowWillDo) {
  // Stops here with a readable message; otherwise the copy below would throw because its source
  // folder does not exist.
  ASSERT_TRUE(std::filesystem::exists(contentchecktest::DemoData() / kScene))
      << "the demo data is built with the tests";
  testsupport::TempDir dir;
  const DemoCopy data(dir.path() / "data");
  GetParam().change(data);
  const Outcome outcome = Check(data.dir());
  EXPECT_EQ(outcome.lines, GetParam().findings);
  // The exit code follows from the findings: 0 for an empty list and 1 as soon as there is one
  // line, however many follow.
  EXPECT_EQ(outcome.exitCode, GetParam().findings.empty() ? 0 : 1);
}

// The last argument names each test after its case instead of its index, so a single case can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, ContentCheck, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CheckCase>& param) { return param.param.name; });

// The folder is checked without any demo data in it. The sum below comes to 57 lines and has no
// share for the playlist, whose absence is no finding, nor for pictures that only a scene's
// contents would ask for.
TEST(ContentCheckFolder, AnEmptyFolderReportsEveryFileMissing) {
  testsupport::TempDir dir;
  const Outcome outcome = Check(dir.path());
  EXPECT_EQ(outcome.exitCode, 1);
  // Ten modules, Engine.cfg, 9 overlay pictures, 35 picture show pictures, two scenes.
  EXPECT_EQ(outcome.lines.size(), 10u + 1u + 9u + 35u + 2u);
  for (const std::string& line : outcome.lines) EXPECT_NE(line.find(" is missing: "), std::string::npos) << line;
}

TEST(ContentCheckFolder, WritesNothingIntoTheFolder) {
  ASSERT_TRUE(std::filesystem::exists(contentchecktest::DemoData() / kScene));
  testsupport::TempDir dir;
  const DemoCopy data(dir.path() / "data");
  // Removed so that the check has something to report, and before the first count, so that the
  // removal itself does not show up as a difference.
  data.Remove("!models/Obj1.3ds");
  size_t before = 0;
  // is_regular_file gives 0 or 1, so folders add nothing, while files at any depth are counted.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.dir())) before += entry.is_regular_file();
  Check(data.dir());
  size_t after = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.dir())) after += entry.is_regular_file();
  EXPECT_EQ(after, before) << "no engine.log or run counter written";
}

}  // namespace
