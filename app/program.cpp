/*
 * Runs the show in passes: each draws one frame, then pumps the messages, and its result tells the
 * caller whether to go on. StartWith must succeed before the first pass, because the frames use
 * the device and what loading set up, and BeginFadeOut must precede FadeOutPass, which reads its
 * stopwatch. Show holds the state that the steps share. What a frame draws depends on tick counts
 * compared with the constants below.
 */
#include "app/program.h"

#include <algorithm>

#include "app/loading.h"
#include "app/window_and_device.h"
#include "app/window_procedure.h"
#include "engine/scene_engine.h"
#include "platform/bass/bass.h"
#include "platform/d3d8/d3d8.h"
#include "scene3ds/camera_keys.h"

namespace {

// Timeline of the frame, in ticks of the frame clock.
constexpr float kSceneStart = 300.0f;
constexpr float kCoverFadeInEnd = 300.5f;
constexpr float kCoverFadeOutEnd = 500.0f;
constexpr float kMenuStart = 600.0f;
constexpr float kCursorStart = 700.0f;
// Fading in, tick 100 gives 127.5, truncated to 127; fading out, tick 400 gives 255 − 100 × 1.275,
// again 127.
constexpr float kCoverFadeRate = 1.275f;  // grey levels per tick
constexpr float kRecordSpinRate = 0.015f; // radians per tick

// The fade-out, in ticks of the exit stopwatch.
constexpr float kExitHold = 150.0f;
constexpr float kExitEnd = 250.0f;
constexpr float kExitFadeRate = 2.55f;

// A brightness computed in floating point, truncated toward zero, at least 0.
int32_t LevelDownFrom255(float fall) { return static_cast<int32_t>(std::max(0.0f, 255.0f - fall)); }

void DrawCover(IDirect3DDevice8& device, FadePicture& cover, int32_t level) {
  device.SetTexture(0, cover.texture);
  cover.level = level;
  cover.Draw();
}

}  // namespace

Program::Program() : show_(std::make_unique<Show>()) { BindInputState(&show_->input); }

// The body runs before show_ is destroyed, so the bound pointer is withdrawn while the input still
// exists.
Program::~Program() { BindInputState(nullptr); }

// Stores the level only; LoadAll applies it once BASS has been started, so this belongs before the
// start.
void Program::KeepSettingsIn(const std::filesystem::path& file) {
  kept_.Open(file);
  show_->volume.level = ClampedLevel(kept_.Volume());
}

Program::StartResult Program::StartChosen(HINSTANCE instance, const DisplaySettings& settings,
                                          const SetupPreselection& chosen) {
  // Kept before the window is made, so the choices are remembered even when its creation fails.
  kept_.KeepChoices(chosen);
  return StartWith(instance, settings);
}

Program::StartResult Program::StartWith(HINSTANCE instance, const DisplaySettings& settings) {
  Show& show = *show_;
  // Start passes show.display itself, which is then assigned to itself; for other callers this is
  // where their settings reach loading.
  show.display = settings;
  if (CreateWindowAndDevice(instance, show) != 1 || show.window == nullptr) {
    ShowCursor(TRUE);
    MessageBoxA(show.window, "The window or the Direct3D device cannot be created.", "Error !!!!!!", MB_OK);
    return StartResult::Failed;
  }
  LoadAll(show);
  return StartResult::Running;
}

Program::Pass Program::RunLoopPass() {
  RunFrame();
  // Quit is tested before Escape, so a quit message ends the run without the fade-out even while
  // Escape is down.
  if (PumpMessages()) return Pass::Quit;
  return show_->input.keys[VK_ESCAPE] != 0 ? Pass::Escape : Pass::Continue;
}

void Program::BeginFadeOut() {
  BASS_ChannelStop(show_->playback.music);
  show_->exitStopwatch.Start();
}

Program::Pass Program::FadeOutPass() {
  RunExitFrame();
  if (PumpMessages()) return Pass::Quit;
  show_->exitStopwatch.Update();
  // The stopwatch moves on after the frame, so the pass that goes beyond 250 ticks ends the fade
  // without drawing another.
  return show_->exitStopwatch.elapsedTicks > kExitEnd ? Pass::Done : Pass::Continue;
}

int Program::Finish() {
  ShowCursor(TRUE);
  return 0;
}

void Program::RunFrame() {
  Show& show = *show_;
  IDirect3DDevice8& device = *show.device;
  // Read once, and the clock is updated only at the end, so the whole frame is drawn for a single
  // moment.
  const float t = show.clock.ticks;

  device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device.BeginScene();

  // The digit keys' codes are the characters '1' and up. With several held, the highest number is
  // selected last.
  for (uint32_t n = 1; n <= kCameraKeyCount; ++n) {
    if (show.input.keys['0' + n] != 0) SelectCamera(show.mainScene, n);
  }
  ApplyPlayerKeys();
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);

  if (t > kSceneStart) {
    AnimateScene(device, show.mainScene, t - kSceneStart, show.input);
    // The angle comes from the clock, not from a running sum: at tick 1000 it is 15 radians, and
    // ticks that pass while playing is 0 still count towards it.
    if (show.playback.playing != 0) UpdateRecordTransform(show.turntable, t * kRecordSpinRate);
    UpdateTonearmTransform(show.turntable, show.playback.armPosition);
    RenderScene(device, show.mainScene);
    if (t < kCoverFadeOutEnd) DrawCover(device, show.startCover, LevelDownFrom255((t - kSceneStart) * kCoverFadeRate));
  }
  // Runs half a tick past the scene's start; in that overlap the cover is drawn a second time, at
  // level 255.
  if (t > 0.0f && t < kCoverFadeInEnd) {
    DrawCover(device, show.startCover, std::min(255, static_cast<int32_t>(t * kCoverFadeRate)));
  }

  if (t > kMenuStart) {
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    show.trackMenu.DrawAndPick();
    show.cornerLogo.Draw();
  }

  if (show.playback.playing != 0) {
    MouseCursor& cursor = show.mouseCursor;
    // The latch turns the idle state into single commands: one kOpen when the cursor falls idle,
    // one kClose when it stirs. While nothing plays, neither is sent and the latch keeps its
    // value.
    if (cursor.idle != 0 && cursor.windowLatch == 0) {
      show.infoWindow.command = InfoWindow::kOpen;
      cursor.windowLatch = 1;
    } else if (cursor.idle == 0 && cursor.windowLatch != 0) {
      show.infoWindow.command = InfoWindow::kClose;
      cursor.windowLatch = 0;
    }
  }

  // The spectrum and the tick are stored before Update so that it works with this frame's values.
  CaptureSpectrum(show.playback, show.infoWindow.fft);
  show.infoWindow.ticks = t;
  show.infoWindow.Update();

  if (t > kCursorStart) show.mouseCursor.Draw();

  StepCountdown(show.playback);
  AdvanceIfTrackEnded(show.playback, show.trackMenu);

  device.EndScene();
  device.Present(nullptr, nullptr, nullptr, nullptr);

  // Comes after Present, so whatever this changes can show in the next frame at the earliest.
  RequestTrackChange(show.playback, show.trackMenu);
  StepSweep(show.playback, show.trackMenu);
  UpdateSweepStopwatch(show.playback);
  show.clock.Update();
}

void Program::ApplyPlayerKeys() {
  Show& show = *show_;
  const PlayerCommands commands = TakePlayerCommands(show.input, show.playerKeys);
  if (commands.togglePause) TogglePause(show.playback);
  // Written in every frame, 0 included, so a step does not linger into the next one.
  show.trackMenu.keyStep = commands.trackStep;
  // StepVolume runs only for a real step, and its result decides whether there is anything to
  // apply and keep. A mute counts as a change in any case.
  bool volumeChanged = commands.volumeSteps != 0 && StepVolume(show.volume, commands.volumeSteps);
  if (commands.toggleMute) {
    ToggleMute(show.volume);
    volumeChanged = true;
  }
  if (!volumeChanged) return;
  ApplyVolume(show.volume);
  kept_.KeepVolume(show.volume.level);
}

void Program::RunExitFrame() {
  Show& show = *show_;
  IDirect3DDevice8& device = *show.device;
  const float s = show.exitStopwatch.elapsedTicks;

  device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device.BeginScene();
  // At 200 ticks the level is 255 − 50 × 2.55 = 127.5, truncated to 127.
  if (s > kExitHold && s < kExitEnd) DrawCover(device, show.endCover, LevelDownFrom255((s - kExitHold) * kExitFadeRate));
  if (s < kExitHold) DrawCover(device, show.endCover, 255);
  device.EndScene();
  device.Present(nullptr, nullptr, nullptr, nullptr);
}
