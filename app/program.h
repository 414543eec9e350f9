// The program's phases and its frame: setup, window and device, loading, the run loop
// (one frame, one pass of the message pump) and the fade-out behind the end cover.
#pragma once

#include <filesystem>
#include <memory>

#include "app/show.h"
#include "app/user_settings.h"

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
  // What a setup of the caller's own (the web page's form) opens with, and its OK: the
  // choices kept, then StartWith the settings they give.
  SetupPreselection LastChoices() const { return kept_.LastChoices(); }
  StartResult StartChosen(HINSTANCE instance, const DisplaySettings& settings, const SetupPreselection& chosen);
  Pass RunLoopPass();                     // frame, pump: Quit, Escape (key down) or Continue
  void BeginFadeOut();                    // stops the music, starts the exit stopwatch
  Pass FadeOutPass();                     // exit frame, pump, stopwatch: Quit, Done or Continue
  int Finish();                           // shows the system cursor again; returns 0

  void RunFrame();
  void RunExitFrame();

  // Keeps the setup dialog's choices and the volume in `file` between runs: Start
  // opens the dialog with them and the show at that volume, and writes them back
  // after OK and after each change of the volume. Without it nothing is kept.
  void KeepSettingsIn(const std::filesystem::path& file);

  Show& show() { return *show_; }

 private:
  // Space, the track keys, the volume and the mute, at the start of a frame.
  void ApplyPlayerKeys();

  std::unique_ptr<Show> show_;
  KeptSettings kept_;
};
