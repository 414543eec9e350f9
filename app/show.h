// Every long-lived object of one run of the show, owned by one Program.
#pragma once

#include "app/player_keys.h"
#include "core/clock.h"
#include "core/display_settings.h"
#include "core/input_state.h"
#include "overlay/corner_logo.h"
#include "overlay/fade_picture.h"
#include "overlay/info_window.h"
#include "overlay/mouse_cursor.h"
#include "overlay/overlay_screen.h"
#include "overlay/track_menu.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win32/win32.h"
#include "player/music_volume.h"
#include "player/playback.h"
#include "player/turntable.h"
#include "scene3ds/scene.h"

struct Show {
  Show() = default;
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;
  // The run itself releases nothing; a finished Show gives back its scenes and its
  // device, so that a test or a tool can make a fresh one.
  ~Show();

  DisplaySettings display;
  FrameClock clock;
  InputState input;
  PlayerKeys playerKeys;
  MusicVolume volume;
  Stopwatch exitStopwatch;

  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  OverlayScreen screen;

  Scene mainScene;
  Scene objectScene;
  Turntable turntable;
  PlaybackState playback;

  FadePicture startCover;
  FadePicture endCover;
  TrackMenu trackMenu;
  CornerLogo cornerLogo;
  InfoWindow infoWindow;
  MouseCursor mouseCursor;
};
