/*
 * Defines the frame's outside operations as functions that do almost nothing but write a line of
 * text. Record formats the line and appends it to the one list behind Log(), so the order of the
 * list is the order of the calls. A few functions also change the state they are given, because
 * later calls read it: LoadAll fills the show, and the volume functions change level and mute.
 */
#include "tests/app/recording_parts.h"

#include <cstdarg>
#include <cstdio>

#include "app/loading.h"
#include "app/setup_dialog.h"
#include "app/show.h"
#include "engine/scene_engine.h"

namespace recording {

// The list is built on first use and shared by all callers. It grows until a test clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

int g_setupResult = 1;
DisplaySettings g_setupSettings = [] {
  DisplaySettings settings;
  settings.width = 64;
  settings.height = 48;
  return settings;
}();

namespace {
// The attribute lets the compiler check the arguments against the format. A line longer than 127
// characters is cut, not overrun.
__attribute__((format(printf, 1, 2))) void Record(const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Log().emplace_back(line);
}
}  // namespace

}  // namespace recording

using recording::Record;

// Overwrites the settings whatever the result is, so a test of a cancelled dialog also gets
// g_setupSettings back. The preselection stays as it was.
int RunSetupDialog(HINSTANCE, DisplaySettings& settings, SetupPreselection&) {
  Record("%s", "RunSetupDialog");
  settings = recording::g_setupSettings;
  return recording::g_setupResult;
}

void LoadAll(Show& show) {
  Record("%s", "LoadAll");
  show.playback.playing = 1;
  show.startCover.fileName = "start";
  show.endCover.fileName = "end";
  show.clock.Start();
}

void SelectCamera(Scene&, uint32_t n) { Record("SelectCamera %u", static_cast<unsigned>(n)); }
void AnimateScene(IDirect3DDevice8&, Scene&, float t, const InputState&) { Record("AnimateScene %g", static_cast<double>(t)); }
void RenderScene(IDirect3DDevice8&, Scene&) { Record("%s", "RenderScene"); }
void UpdateRecordTransform(Turntable&, float angle) { Record("UpdateRecordTransform %g", static_cast<double>(angle)); }
void UpdateTonearmTransform(Turntable&, float position) { Record("UpdateTonearmTransform %g", static_cast<double>(position)); }

// Keeps a pointer to the target, so the screen must outlive the picture. Loading leaves no line in
// the log.
void FadePicture::Load(const OverlayScreen& target) { screen = &target; }
void FadePicture::Draw() { Record("Cover %s %d", fileName, level); }
void TrackMenu::DrawAndPick() { Record("%s", "TrackMenu"); }
void CornerLogo::Load(const OverlayScreen& target) { screen = &target; }
void CornerLogo::Draw() { Record("%s", "CornerLogo"); }
void InfoWindow::Load(const OverlayScreen& target) { screen = &target; }
void InfoWindow::Update() { Record("InfoWindow command %d ticks %g", command, static_cast<double>(ticks)); }
void MouseCursor::Load(const OverlayScreen& target) { screen = &target; }
void MouseCursor::Draw() { Record("%s", "MouseCursor"); }

void StartFirstTrack(PlaybackState&, TrackMenu&) { Record("%s", "StartFirstTrack"); }
void CaptureSpectrum(const PlaybackState&, float*) { Record("%s", "CaptureSpectrum"); }
void StepCountdown(PlaybackState&) { Record("%s", "StepCountdown"); }
void AdvanceIfTrackEnded(PlaybackState&, TrackMenu&) { Record("%s", "AdvanceIfTrackEnded"); }
void RequestTrackChange(PlaybackState&, TrackMenu&) { Record("%s", "RequestTrackChange"); }
void StepSweep(PlaybackState&, TrackMenu&) { Record("%s", "StepSweep"); }
void TogglePause(PlaybackState&) { Record("%s", "TogglePause"); }
int32_t ClampedLevel(int32_t level) { return level; }
// Moves the level without clamping and reports success each time: steps of -2 lower it by twice
// kStep, even below zero.
bool StepVolume(MusicVolume& volume, int32_t steps) {
  Record("StepVolume %d", static_cast<int>(steps));
  volume.level += steps * MusicVolume::kStep;
  return true;
}
void ToggleMute(MusicVolume& volume) {
  Record("%s", "ToggleMute");
  volume.muted = !volume.muted;
}
void ApplyVolume(const MusicVolume& volume) {
  Record("ApplyVolume %d%s", static_cast<int>(volume.level), volume.muted ? " muted" : "");
}
void UpdateSweepStopwatch(PlaybackState&) { Record("%s", "UpdateSweepStopwatch"); }
