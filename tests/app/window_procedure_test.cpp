/*
 * Runs the window procedure and the message pump on an offline host and checks what they leave in
 * the bound InputState, in the host's log and in the window. Most tests queue events on the host
 * and call PumpMessages, which brings them to WindowProcedure through the registered class; some
 * call the procedure directly. PumpMessages returns true when it takes a quit message. The host
 * must be current and the input state bound before the window is created, and tests with rows may
 * run SetUp again to get a new window.
 */
#include <gtest/gtest.h>

#include "app/window_procedure.h"
#include "platform/host/offline_host.h"

namespace {

using host::EventKind;

class AppWindowProcedure : public ::testing::Test {
 protected:
  // Some tests call this again for a new row with no TearDown between, so it clears the window
  // state itself before it registers the class and creates the window. The host object stays the
  // same, and its log of window calls goes on growing.
  void SetUp() override {
    host::SetCurrentHost(&host_);
    win32::ResetState();
    BindInputState(&input_);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = 48;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.lpszClassName = "wndclass";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    window_ = CreateWindowExA(0, "wndclass", "Engine", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // Unbound first, so that nothing handled during the reset writes to an input state that is
    // about to go away with the fixture.
    BindInputState(nullptr);
    win32::ResetState();
    host::SetCurrentHost(nullptr);
  }
  // Leaves the event's auto-repeat flag at its default. A repeat has to be queued on host_
  // directly, with true as the fifth value.
  void Queue(EventKind kind, int key = 0, int x = 0, int y = 0) { host_.QueueEvent({kind, key, x, y}); }

  host::OfflineHost host_;
  InputState input_;
  HWND window_ = nullptr;
};

// The rows share one input state and depend on their order: "key up" can only show a change
// because "key down" set the same entry to 1 before it, and the button rows work the same way.
TEST_F(AppWindowProcedure, MessageTable) {
  const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
    int key;          // entry to look at afterwards (-1: none)
    int32_t keyValue;
    int32_t button;
  } rows[] = {
      {"key down", WM_KEYDOWN, 'A', 'A', 1, 0},
      {"key up", WM_KEYUP, 'A', 'A', 0, 0},
      {"escape down", WM_KEYDOWN, VK_ESCAPE, VK_ESCAPE, 1, 0},
      {"button down", WM_LBUTTONDOWN, 1, -1, 0, 1},
      {"button up", WM_LBUTTONUP, 0, -1, 0, 0},
      {"system key stays out", WM_SYSKEYDOWN, 'X', 'X', 0, 0},
      {"code 300 ignored", WM_KEYDOWN, 300, -1, 0, 0},
      {"code 255 kept", WM_KEYDOWN, 255, 255, 1, 0},
  };
  for (const auto& row : rows) {
    // Without this pass the release of 'A' would fall into the same pass as its press and be held
    // back, and the entry would still read 1.
    EXPECT_FALSE(PumpMessages()) << "a pass between the rows: each row's message comes in a pass of its own";
    EXPECT_EQ(WindowProcedure(window_, row.message, row.wParam, 0), 0) << row.name;
    // Guards the table against index -1, used by the button rows and by code 300, which has no
    // entry to look at.
    if (row.key >= 0) {
      EXPECT_EQ(input_.keys[row.key], row.keyValue) << row.name;
    }
    EXPECT_EQ(input_.leftButton, row.button) << row.name;
  }
  EXPECT_FALSE(PumpMessages()) << "nothing above posts the quit message";
}

// The procedure only posts the quit message; the run ends when the next pump pass takes it.
TEST_F(AppWindowProcedure, DestroyReturnsZeroAndPostsQuit) {
  EXPECT_EQ(WindowProcedure(window_, WM_DESTROY, 0, 0), 0);
  EXPECT_TRUE(PumpMessages());
  EXPECT_FALSE(PumpMessages()) << "the quit message is taken once";
}

TEST_F(AppWindowProcedure, OnePumpPassHandlesEveryQueuedMessage) {
  Queue(EventKind::KeyDown, VK_ESCAPE);
  Queue(EventKind::KeyDown, '2');
  Queue(EventKind::KeyDown, '5');
  Queue(EventKind::ButtonDown, 0, 41, 33);
  Queue(EventKind::Motion, 0, 100, 200);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(input_.keys[VK_ESCAPE], 1);
  EXPECT_EQ(input_.keys[int{'2'}], 1);
  EXPECT_EQ(input_.keys[int{'5'}], 1);
  EXPECT_EQ(input_.leftButton, 1);
  // The pointer stands where the last event left it, at the motion's 100, 200 and not at the
  // click's 41, 33.
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_EQ(pointer.x, 100);
  EXPECT_EQ(pointer.y, 200);
  MSG msg;
  EXPECT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE), 0) << "the queue is empty afterwards";
}

// A pump pass comes between two frames: what a frame sees is the table after a pass.
TEST_F(AppWindowProcedure, PressReleasedWithinOnePassIsSeenByOneFrame) {
  // For "tap", press and release arrive in the first pass: the frame still sees 1, and the next
  // pass, though empty, brings the entry to 0. In "released, then down again" the later press
  // wins, so the entry stays 1 after the second pass.
  const struct {
    const char* name;
    std::vector<host::InputEvent> firstPass;   // events before the pass the frame follows
    std::vector<host::InputEvent> secondPass;  // events of the pass after that frame
    int32_t seenByFrame;                       // the entry the frame between sees
    int32_t afterSecondPass;
  } rows[] = {
      {"tap", {{EventKind::KeyDown, VK_ESCAPE}, {EventKind::KeyUp, VK_ESCAPE}}, {}, 1, 0},
      {"two taps count as one press", {{EventKind::KeyDown, VK_ESCAPE}, {EventKind::KeyUp, VK_ESCAPE},
                                        {EventKind::KeyDown, VK_ESCAPE}, {EventKind::KeyUp, VK_ESCAPE}}, {}, 1, 0},
      {"held across the frame", {{EventKind::KeyDown, VK_ESCAPE}}, {}, 1, 1},
      {"released in the next pass", {{EventKind::KeyDown, VK_ESCAPE}}, {{EventKind::KeyUp, VK_ESCAPE}}, 1, 0},
      {"released, then down again", {{EventKind::KeyDown, VK_ESCAPE}, {EventKind::KeyUp, VK_ESCAPE},
                                      {EventKind::KeyDown, VK_ESCAPE}}, {}, 1, 1},
  };
  for (const auto& row : rows) {
    SetUp();
    // An earlier press that is held: its auto-repeats are no new press, so its
    // release is not held back.
    Queue(EventKind::KeyDown, '2');
    EXPECT_FALSE(PumpMessages());
    host_.QueueEvent({EventKind::KeyDown, '2', 0, 0, true});
    Queue(EventKind::KeyUp, '2');
    // These events share a pass with the release of '2', which shows that holding back goes key by
    // key: Escape's release waits while that of '2' takes effect at once.
    for (const auto& event : row.firstPass) host_.QueueEvent(event);
    EXPECT_FALSE(PumpMessages());
    EXPECT_EQ(input_.keys[VK_ESCAPE], row.seenByFrame) << row.name;
    EXPECT_EQ(input_.keys[int{'2'}], 0) << row.name << ": a held key's release is not held back";
    for (const auto& event : row.secondPass) host_.QueueEvent(event);
    EXPECT_FALSE(PumpMessages());
    EXPECT_EQ(input_.keys[VK_ESCAPE], row.afterSecondPass) << row.name;
  }
}

TEST_F(AppWindowProcedure, ClickReleasedWithinOnePassIsSeenByOneFrame) {
  Queue(EventKind::ButtonDown, 0, 5, 5);
  Queue(EventKind::ButtonUp, 0, 5, 5);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(input_.leftButton, 1);
  // Nothing new is queued, so it is the release held back from the first pass that clears the
  // button here.
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(input_.leftButton, 0);
}

// No key-up comes between the two presses, so a new press is told from an auto-repeat by the
// event's own flag and not by the key's entry in the table.
TEST_F(AppWindowProcedure, F11AndAltEnterSwitchTheWindowToFullScreenAndBack) {
  using Calls = std::vector<std::string>;
  const struct {
    const char* name;
    host::InputEvent press;
    Calls calls;  // the window calls of two presses
  } rows[] = {
      {"F11", {EventKind::KeyDown, VK_F11}, {"fullscreen on", "fullscreen off"}},
      {"Alt+Enter", {EventKind::SysKeyDown, VK_RETURN}, {"fullscreen on", "fullscreen off"}},
      {"Enter alone", {EventKind::KeyDown, VK_RETURN}, {}},
      {"Alt+F11 is not F11", {EventKind::SysKeyDown, VK_F11}, {}},
      {"an auto-repeat of F11", {EventKind::KeyDown, VK_F11, 0, 0, true}, {}},
  };
  for (const auto& row : rows) {
    SetUp();
    ASSERT_EQ(host_.WindowCalls().back(), "open 320 x 240 window");
    // The log still holds the calls of earlier rows, so only what comes after this point is
    // compared.
    const size_t opened = host_.WindowCalls().size();
    host_.QueueEvent(row.press);
    EXPECT_FALSE(PumpMessages()) << row.name;
    host_.QueueEvent(row.press);
    EXPECT_FALSE(PumpMessages()) << row.name;
    EXPECT_EQ(Calls(host_.WindowCalls().begin() + static_cast<std::ptrdiff_t>(opened), host_.WindowCalls().end()),
              row.calls)
        << row.name;
    EXPECT_EQ(IsWindow(window_), TRUE) << row.name;
  }
}

// The close destroys the window, and the quit message that follows is taken by the same call, so
// no further frame runs on a window that is gone.
TEST_F(AppWindowProcedure, CloseRequestsEndTheRunInTheSamePass) {
  const struct { const char* name; EventKind kind; int key; } rows[] = {
      {"close box", EventKind::Close, 0},
      {"Alt+F4", EventKind::SysKeyDown, VK_F4},
  };
  for (const auto& row : rows) {
    SetUp();  // a fresh window for each row
    Queue(EventKind::KeyDown, '3');
    Queue(row.kind, row.key);
    EXPECT_TRUE(PumpMessages()) << row.name;
    EXPECT_EQ(input_.keys[int{'3'}], 1) << row.name << ": messages before the close are handled";
    EXPECT_EQ(IsWindow(window_), FALSE) << row.name;
  }
}

// VK_F4 + 1 is the neighbouring key code, which catches a test for Alt+F4 that takes in more than
// the one key.
TEST_F(AppWindowProcedure, F10AloneAndOtherAltKeysDoNotClose) {
  Queue(EventKind::SysKeyDown, VK_F10);
  Queue(EventKind::SysKeyDown, 'X');
  Queue(EventKind::SysKeyDown, VK_F4 + 1);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(IsWindow(window_), TRUE);
}

// ShowCursor returns a counter that starts at 0, and the cursor shows only while it is at least 0.
// Two hides bring it to -2, so a single show leaves it at -1 and still hidden.
TEST_F(AppWindowProcedure, CursorCounterAndTimer) {
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(host_.SystemCursorVisible());
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_FALSE(host_.SystemCursorVisible());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(host_.SystemCursorVisible());

  // The millisecond clock is 32 bits wide and wraps: 0xFFFFFFFF plus 2 reads 1. Elapsed time
  // therefore has to be an unsigned difference.
  host_.SetMilliseconds(0xFFFFFFFFu);
  EXPECT_EQ(timeGetTime(), 0xFFFFFFFFu);
  host_.Advance(2);
  EXPECT_EQ(timeGetTime(), 1u);

  SetCursorPos(0, 0);
  // Starts away from 0, so the checks fail if GetCursorPos writes nothing.
  POINT pointer{7, 7};
  GetCursorPos(&pointer);
  EXPECT_EQ(pointer.x, 0);
  EXPECT_EQ(pointer.y, 0);
}

// The host logs the box as caption, colon and text, and the call returns IDOK with no one there to
// press a button.
TEST_F(AppWindowProcedure, MessageBoxGoesToTheHost) {
  EXPECT_EQ(MessageBoxA(window_, "Error!!!!", "Error", MB_OK), IDOK);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0], "Error: Error!!!!");
}

}  // namespace
