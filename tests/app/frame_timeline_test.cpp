// The frame and the program's phases, with the other subsystems replaced by recording
// stand-ins (recording_parts.cpp) and the real device on the offline host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/d3d8/call_trace.h"
#include "platform/host/offline_host.h"
#include "tests/app/recording_parts.h"

namespace {

using Lines = std::vector<std::string>;

// Takes head by value, so the caller's list is left alone and calls can be nested to join several
// groups.
Lines Concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// What every frame runs after the overlays, with the info window's tick copy.
Lines InfoAndMusic(const char* ticks, bool cursor) {
  // The cursor line has its own place between the info window and the countdown, so it cannot
  // simply be appended to the end.
  Lines lines = {"CaptureSpectrum", std::string("InfoWindow command 0 ticks ") + ticks};
  if (cursor) lines.push_back("MouseCursor");
  return Concat(lines, {"StepCountdown", "AdvanceIfTrackEnded", "RequestTrackChange", "StepSweep",
                        "UpdateSweepStopwatch"});
}

// The lines of a drawn scene. Time and angle are passed as text because the log is compared as
// text.
Lines Scene(const char* time, const char* angle) {
  return {std::string("AnimateScene ") + time, std::string("UpdateRecordTransform ") + angle,
          "UpdateTonearmTransform 0", "RenderScene"};
}

class AppFrame : public ::testing::Test {
 protected:
  // The host must be current before the Program is made and started. The log is cleared again
  // after Start, so that a test sees only the lines of its own frames.
  void SetUp() override {
    host::SetCurrentHost(&host_);
    win32::ResetState();
    recording::g_setupResult = 1;
    recording::Log().clear();
    program_ = std::make_unique<Program>();
    ASSERT_EQ(program_->Start(nullptr), Program::StartResult::Running);
    recording::Log().clear();
  }
  // The Program goes first, while its host is still current; the host is then detached because it
  // is a member that dies with the fixture.
  void TearDown() override {
    program_.reset();
    win32::ResetState();
    host::SetCurrentHost(nullptr);
  }
  // Sets the clock to the wanted tick directly, runs one frame and returns a copy of its lines,
  // which a later frame does not change.
  Lines FrameAt(float t) {
    recording::Log().clear();
    program_->show().clock.ticks = t;
    program_->RunFrame();
    return recording::Log();
  }
  // The counterpart of FrameAt for the closing fade, driven by the exit stopwatch instead of the
  // show clock.
  Lines ExitFrameAt(float s) {
    recording::Log().clear();
    program_->show().exitStopwatch.elapsedTicks = s;
    program_->RunExitFrame();
    return recording::Log();
  }

  host::OfflineHost host_;
  std::unique_ptr<Program> program_;
};

// The scene starts just after tick 300: its time is the tick less 300 and the record angle is the
// tick times 0.015, so 450 gives 150 and 6.75. The cover falls from 255 over 200 ticks, cut to a
// whole number: at 450 it is 255 * (1 - 150/200) = 63.75, logged as 63. At 300.25 the falling
// cover and the full one are both drawn. The rows at 300 and 500 hold the edges of the fade.
TEST_F(AppFrame, TimelineByTick) {
  const struct { float t; Lines expected; } rows[] = {
      {0.0f, InfoAndMusic("0", false)},
      {200.0f, Concat({"Cover start 255"}, InfoAndMusic("200", false))},
      {300.0f, Concat({"Cover start 255"}, InfoAndMusic("300", false))},
      {300.25f, Concat(Concat(Scene("0.25", "4.50375"), {"Cover start 254", "Cover start 255"}),
                       InfoAndMusic("300.25", false))},
      {450.0f, Concat(Concat(Scene("150", "6.75"), {"Cover start 63"}), InfoAndMusic("450", false))},
      {500.0f, Concat(Scene("200", "7.5"), InfoAndMusic("500", false))},
      {600.5f, Concat(Concat(Scene("300.5", "9.0075"), {"TrackMenu", "CornerLogo"}), InfoAndMusic("600.5", false))},
      {700.5f, Concat(Concat(Scene("400.5", "10.5075"), {"TrackMenu", "CornerLogo"}), InfoAndMusic("700.5", true))},
  };
  // The rows share one Program, so they run as a rising timeline and not as separate starts.
  for (const auto& row : rows) EXPECT_EQ(FrameAt(row.t), row.expected) << "t = " << row.t;
}

TEST_F(AppFrame, BlendFactorsOfTheFrame) {
  IDirect3DDevice8& device = *program_->show().device;
  device.EnableCallTrace(true);
  // Drops the calls made before this frame, so that the first and last entries of the trace belong
  // to it.
  device.ClearCallTrace();
  FrameAt(700.5f);
  const std::vector<std::string>& trace = device.CallTrace();
  std::vector<std::string> blends;
  for (const std::string& call : trace) {
    // Keeps each call with BLEND in its text, so an additional blend state set in the frame fails
    // the comparison as well as a wrong order.
    if (call.find("BLEND") != std::string::npos) blends.push_back(call);
  }
  using d3d8::trace::RenderState;
  const std::vector<std::string> expected = {
      RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE), RenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO),
      RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE), RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE)};
  EXPECT_EQ(blends, expected) << "ONE, ZERO at the start; ONE, ONE before the menu";
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "Clear(0, null, 0x3, 0xFF000000, 1, 0)");
  EXPECT_EQ(trace[1], "BeginScene()");
  EXPECT_EQ(trace[trace.size() - 2], "EndScene()");
  EXPECT_EQ(trace.back(), "Present()");
}

TEST_F(AppFrame, CameraKeys) {
  InputState& input = program_->show().input;
  input.keys[int{'2'}] = 1;
  input.keys[int{'5'}] = 1;
  input.keys[int{'7'}] = 1;
  input.keys[int{'0'}] = 1;
  // Both keys act in one frame, in the order of their numbers. At tick 0 no scene is drawn, so
  // nothing else stands before the common lines.
  EXPECT_EQ(FrameAt(0.0f), Concat({"SelectCamera 2", "SelectCamera 5"}, InfoAndMusic("0", false)));
  // The keys 7 and 0 stay down, so this frame tests them alone.
  input.keys[int{'2'}] = input.keys[int{'5'}] = 0;
  EXPECT_EQ(FrameAt(0.0f), InfoAndMusic("0", false)) << "7 and 0 select nothing";
}

// The player keys act after the camera keys and before the menu's pick pass, which
// takes the track step; each press once.
TEST_F(AppFrame, PlayerKeysActOnceBeforeTheMenu) {
  InputState& input = program_->show().input;
  input.keys[int{'3'}] = 1;
  input.keys[VK_SPACE] = 1;
  input.keys[VK_OEM_MINUS] = 1;
  input.keys[int{'M'}] = 1;
  input.keys[VK_RIGHT] = 1;
  const Lines frame = FrameAt(600.5f);
  // Four keys write these five lines, the volume being applied once after the volume and mute
  // keys. The right arrow writes none; it shows in keyStep instead.
  const Lines head(frame.begin(), frame.begin() + 5);
  EXPECT_EQ(head, (Lines{"SelectCamera 3", "TogglePause", "StepVolume -1", "ToggleMute", "ApplyVolume 90 muted"}));
  EXPECT_NE(std::find(frame.begin(), frame.end(), "TrackMenu"), frame.end());
  EXPECT_EQ(program_->show().trackMenu.keyStep, 1) << "the stand-in menu leaves the step for the pick pass";
  const Lines held = FrameAt(600.5f);
  // The four lines that go are the pause, the volume step, the mute and the applied volume. The
  // camera key has no such guard and repeats while it is held.
  EXPECT_EQ(held.size(), frame.size() - 4) << "held keys act once: only the camera key again";
  // The right arrow is still down but gives no new step, and the 1 left by the frame before is
  // gone.
  EXPECT_EQ(program_->show().trackMenu.keyStep, 0);
}

TEST_F(AppFrame, IdleHandOffToTheInfoWindow) {
  // A command is sent only when idle and latch differ, and the latch then takes the value of idle.
  // Equal values mean the window has already been told, so the command stays 0.
  const struct { int32_t idle, latch, command, latchAfter; } rows[] = {
      {1, 0, InfoWindow::kOpen, 1}, {0, 1, InfoWindow::kClose, 0}, {1, 1, 0, 1}, {0, 0, 0, 0}};
  Show& show = program_->show();
  for (const auto& row : rows) {
    // Cleared for each row, so that a 0 afterwards means this frame sent nothing and not that an
    // older command was left standing.
    show.infoWindow.command = 0;
    show.mouseCursor.idle = row.idle;
    show.mouseCursor.windowLatch = row.latch;
    FrameAt(10.0f);
    EXPECT_EQ(show.infoWindow.command, row.command) << row.idle << row.latch;
    EXPECT_EQ(show.mouseCursor.windowLatch, row.latchAfter) << row.idle << row.latch;
  }
  // The same idle and latch as in the first row, which opened the window; only the playing flag
  // differs.
  show.playback.playing = 0;
  show.mouseCursor.idle = 1;
  show.mouseCursor.windowLatch = 0;
  FrameAt(10.0f);
  EXPECT_EQ(show.infoWindow.command, 0) << "no hand-off without the playing flag";
}

TEST_F(AppFrame, ExitFrames) {
  const struct { float s; Lines expected; } rows[] = {
      {0.0f, {"Cover end 255"}},   {149.0f, {"Cover end 255"}}, {150.0f, {}},
      {200.0f, {"Cover end 127"}}, {249.9f, {"Cover end 0"}},   {250.0f, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(ExitFrameAt(row.s), row.expected) << "s = " << row.s;
}

TEST_F(AppFrame, FadeOutEndsAfterTheFirstUpdatePast250) {
  // Taken before the fade-out begins, so the times below count from its start whatever the host
  // clock shows.
  const uint32_t start = host_.Milliseconds();
  program_->BeginFadeOut();
  host_.SetMilliseconds(start + 4166);  // 249.96 ticks
  EXPECT_EQ(program_->FadeOutPass(), Program::Pass::Continue);
  host_.SetMilliseconds(start + 4167);  // 250.02 ticks
  EXPECT_EQ(program_->FadeOutPass(), Program::Pass::Done);
  EXPECT_EQ(program_->Finish(), 0);
}

TEST_F(AppFrame, EscapeDuringTheFadeInStartsTheFadeOutAtFullBrightness) {
  host_.Advance(1600);  // about tick 96
  host_.QueueEvent({host::EventKind::KeyDown, VK_ESCAPE, 0, 0});
  EXPECT_EQ(program_->RunLoopPass(), Program::Pass::Escape);
  // The loop pass only reports the escape; starting the fade-out is left to the caller.
  program_->BeginFadeOut();
  // Removes the lines of the loop pass, so that only the first fade-out pass is compared.
  recording::Log().clear();
  EXPECT_EQ(program_->FadeOutPass(), Program::Pass::Continue);
  EXPECT_EQ(recording::Log(), Lines{"Cover end 255"});
}

TEST_F(AppFrame, QuitEndsTheRunLoopAndTheFadeOut) {
  host_.QueueEvent({host::EventKind::Close, 0, 0, 0});
  EXPECT_EQ(program_->RunLoopPass(), Program::Pass::Quit);

  // Replaces the Program that has just quit with a freshly started one, so the second half does
  // not inherit its state.
  SetUp();
  program_->BeginFadeOut();
  // Alt+F4 arrives as a system key press and must end the fade-out as closing the window ends the
  // loop.
  host_.QueueEvent({host::EventKind::SysKeyDown, VK_F4, 0, 0});
  EXPECT_EQ(program_->FadeOutPass(), Program::Pass::Quit);
}

// Starts no Program in its set-up, because these tests run WinMain from the setup dialog onwards.
class AppWinMain : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrentHost(&host_);
    win32::ResetState();
    recording::Log().clear();
  }
  void TearDown() override {
    // Undoes the cancelled setup of a test, so that the next one finds the dialog accepted again.
    recording::g_setupResult = 1;
    win32::ResetState();
    host::SetCurrentHost(nullptr);
  }
  host::OfflineHost host_;
};

TEST_F(AppWinMain, CancelledSetupEndsWithZeroBeforeAnyWindow) {
  recording::g_setupResult = 0;
  // Local to the test, so it is destroyed before TearDown detaches the host.
  Program program;
  EXPECT_EQ(program.WinMain(nullptr), 0);
  // The dialog is the only step logged: after a cancel nothing is loaded.
  EXPECT_EQ(recording::Log(), Lines{"RunSetupDialog"});
  EXPECT_EQ(program.show().window, nullptr);
  EXPECT_EQ(program.show().device, nullptr);
}

TEST_F(AppWinMain, ClosedWindowEndsWithOneAfterTheFrame) {
  // Queued before the program starts, so the first pass of the loop already finds it.
  host_.QueueEvent({host::EventKind::Close, 0, 0, 0});
  Program program;
  EXPECT_EQ(program.WinMain(nullptr), 1);
  const Lines& log = recording::Log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "RunSetupDialog");
  EXPECT_EQ(log[1], "LoadAll");
  // The last line of an ordinary frame ends the log, so no closing fade follows a closed window.
  EXPECT_EQ(log.back(), "UpdateSweepStopwatch") << "exactly one frame ran";
  EXPECT_FALSE(host_.SystemCursorVisible()) << "the cursor is not shown again";
}

}  // namespace
