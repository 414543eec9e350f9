// The program's phases and its frame: setup, window and device, loading, the run loop
// (one frame, one pass of the message pump) and the fade-out behind the end cover.
#pragma once

#include <memory>

#include "app/show.h"

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The whole run. 0 when the setup is cancelled or the fade-out ends, 1 when the quit
  // message arrives or the window or device cannot be made.
  int WinMain(HINSTANCE instance);

  // The same run in steps, for callers that drive the loop themselves (the offline
  // capture tool and the tests); WinMain is exactly these in order.
  enum class StartResult { Cancelled, Failed, Running };
  enum class Pass { Continue, Escape, Quit, Done };
  StartResult Start(HINSTANCE instance);  // the setup dialog, then StartWith its choice
  // Window and device for `settings`, then loading: for callers that choose the display
  // themselves (the offline tools).
  StartResult StartWith(HINSTANCE instance, const DisplaySettings& settings);
  Pass RunLoopPass();                     // frame, pump: Quit, Escape (key down) or Continue
  void BeginFadeOut();                    // stops the music, starts the exit stopwatch
  Pass FadeOutPass();                     // exit frame, pump, stopwatch: Quit, Done or Continue
  int Finish();                           // shows the system cursor again; returns 0

  void RunFrame();
  void RunExitFrame();

  Show& show() { return *show_; }

 private:
  std::unique_ptr<Show> show_;
};
