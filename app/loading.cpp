#include "app/loading.h"

#include <cstdio>
#include <string>

#include "app/show.h"
#include "core/picture_prefetch.h"
#include "engine/scene_engine.h"
#include "overlay/picture_show_files.h"
#include "platform/bass/bass.h"
#include "platform/d3d8/d3d8.h"
#include "player/engine_settings.h"
#include "player/music_volume.h"
#include "player/playback.h"
#include "player/playlist_file.h"
#include "player/run_counter.h"
#include "scene3ds/scene3ds.h"
#include "scene3ds/scene_findings.h"

namespace {

void ComputeDesignScale(Show& show) {
  OverlayScreen& screen = show.screen;
  screen.device = show.device;
  screen.width = show.display.width;
  screen.height = show.display.height;
  screen.sx = static_cast<float>(screen.width) * (1.0f / 1024.0f);
  screen.sy = static_cast<float>(screen.height) * 0.0013020834f;
}

// The folder in which the scene engine looks for both scenes' texture pictures.
constexpr const char* kSceneTextureFolder = "!models\\";

// Steps 4 and 8: a scene read, its first camera selected, the display's aspect ratio
// stored and the scene built. A file that cannot be read leaves the scene empty.
void LoadScene(Show& show, Scene& scene, const char* path) {
  LoadScene3ds(path, &scene);
  SelectCamera(scene, 1);
  const auto height = static_cast<int32_t>(show.display.height);
  scene.aspectRatio = static_cast<float>(show.display.width) / static_cast<float>(height);
  BuildScene(*show.device, scene, kSceneTextureFolder);
}

constexpr const char* kMainSceneFile = "!models\\Scene.3ds";

// Whatever keeps the main scene from showing as intended (no camera, no light, no
// record, a missing map), one line each, so that a black show never comes without a word.
void ReportMainScene(const Scene& scene) {
  for (const std::string& finding : MainSceneFindings(scene, {kMainSceneFile, kSceneTextureFolder, ""})) {
    std::fprintf(stderr, "%s\n", finding.c_str());
  }
}

constexpr const char* kEndCoverFile = "!textures\\vinyx_end_cover.jpg";

// The overlays' JPEG pictures in the order their set-up loads them, with both start
// covers: the run counter that picks one is read later, and the other is dropped
// unused. An order that differed would cost time, not change what is loaded.
std::vector<std::string> OverlayJpegFiles() {
  std::vector<std::string> files = {kStartCoverFiles[0], kStartCoverFiles[1], kEndCoverFile, TrackMenu::kMenuFile,
                                    TrackMenu::kHighlightFile};
  files.insert(files.end(), overlay::kAuthorPictureFiles.begin(), overlay::kAuthorPictureFiles.end());
  files.emplace_back(overlay::kGreetingsTitleFile);
  files.insert(files.end(), overlay::kGreetingPictureFiles.begin(), overlay::kGreetingPictureFiles.end());
  files.insert(files.end(), overlay::kPulsePictureFiles.begin(), overlay::kPulsePictureFiles.end());
  files.emplace_back(CornerLogo::kFile);
  return files;
}

}  // namespace

void LoadAll(Show& show) {
  // Pictures are decoded on worker threads while the rest of loading goes on.
  PicturePrefetch prefetch;
  PrefetchJpegTextures(OverlayJpegFiles());
  ComputeDesignScale(show);

  show.playback.playlist = ReadPlaylistFile();
  BASS_Init(-1, 44100, 0, show.window);
  BASS_Start();
  ApplyVolume(show.volume);  // full volume unless the user's settings say otherwise
  PrefetchFirstTrack();
  show.device->SetRenderState(D3DRS_AMBIENT, 0xFFF0F0F0);

  LoadScene(show, show.mainScene, kMainSceneFile);
  FindTurntableMeshes(show.turntable, show.mainScene.meshes);
  show.turntable.clock = &show.clock;
  EngineSettings settings;  // 1.0, 0.1, 0.0 and colour bytes 0 for what the file lacks
  ReadEngineSettings(settings);
  ApplyEngineSettings(settings, show.mainScene);
  ReportMainScene(show.mainScene);
  LoadScene(show, show.objectScene, "!models\\Obj1.3ds");

  show.device->SetRenderState(D3DRS_EDGEANTIALIAS, TRUE);

  const uint32_t runCounter = ReadRunCounter();
  show.startCover.fileName = ChooseStartCover(runCounter);
  show.startCover.Load(show.screen);
  show.endCover.fileName = kEndCoverFile;
  show.endCover.Load(show.screen);
  show.mouseCursor.SetUp(show.screen);
  show.mouseCursor.Load(show.screen);
  show.trackMenu.SetUp(show.screen, show.input);
  show.trackMenu.trackCount = show.playback.playlist.trackCount;
  show.trackMenu.Load();
  show.infoWindow.SetUp(show.screen, show.objectScene.meshes);
  show.infoWindow.Load(show.screen);
  show.cornerLogo.SetUp(show.screen);
  show.cornerLogo.Load(show.screen);

  WriteRunCounter(runCounter + 1);

  StartFirstTrack(show.playback, show.trackMenu);
  show.clock.Start();
}
