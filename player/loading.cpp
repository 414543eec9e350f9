/*
 * Takes a show whose window and device already exist to the point where frames can run: design
 * scale, audio, render states, overlays, then playback. The overlays work from show.screen, so its
 * fields are filled first.
 */
#include "player/loading.h"

#include "app/show.h"
#include "platform/bass/bass.h"
#include "platform/d3d8/d3d8.h"

namespace {

void ComputeDesignScale(Show& show) {
  OverlayScreen& screen = show.screen;
  screen.device = show.device;
  screen.width = show.display.width;
  screen.height = show.display.height;
  // The layout unit is a 1024 × 768 screen: at 1280 × 960 both sx and sy come to 1.25.
  screen.sx = static_cast<float>(screen.width) * (1.0f / 1024.0f);
  screen.sy = static_cast<float>(screen.height) * 0.0013020834f;
}

}  // namespace

void LoadAll(Show& show) {
  ComputeDesignScale(show);

  BASS_Init(-1, 44100, 0, show.window);
  BASS_Start();
  BASS_SetVolume(100);
  show.device->SetRenderState(D3DRS_AMBIENT, 0xFFF0F0F0);

  show.device->SetRenderState(D3DRS_EDGEANTIALIAS, TRUE);

  show.startCover.Load(show.screen);
  show.endCover.fileName = "!textures\\vinyx_end_cover.jpg";
  show.endCover.Load(show.screen);
  show.mouseCursor.SetUp(show.screen);
  show.mouseCursor.Load(show.screen);
  show.trackMenu.SetUp(show.screen, show.input);
  show.trackMenu.Load();
  show.cornerLogo.SetUp(show.screen);
  show.cornerLogo.Load(show.screen);

  // Comes after the loads, so the countdown stopwatch it starts does not count the time they took.
  StartFirstTrack(show.playback, show.trackMenu);
  show.clock.Start();
}
