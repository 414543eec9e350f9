// The real show run frame by frame on the offline host: a virtual clock that advances
// 1000 / fps milliseconds per frame, scripted input applied at its ticks, the sound
// rendered in step. The capture tool, the show tests and the benchmarks drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/host/offline_host.h"
#include "tools/capture/capture_script.h"

namespace capture {

struct SessionConfig {
  unsigned width = 1024;
  unsigned height = 768;
  unsigned fps = 60;
  std::vector<ScriptEvent> script;
  bool keepAudio = false;       // keep everything rendered (for a WAV or a video)
  bool audioAvailable = true;   // false: the show runs as with no sound device
};

// Ticks of show time at which frame `frame` of a run at `fps` is drawn.
float TickOfFrame(uint64_t frame, unsigned fps);
// The first frame drawn at or after `tick`.
uint64_t FirstFrameAtOrAfter(float tick, unsigned fps);

class Session {
 public:
  explicit Session(SessionConfig config);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Window, device and loading on the offline host, in the working directory. False
  // when the program could not start (its reason is on standard error).
  bool Start();

  // Applies the script events due, then runs one frame: a frame of the run loop or of
  // the fade-out, with one pump pass. False once the program has ended; ExitCode then
  // holds what it returned. A frame run with `draw` false draws nothing
  // (IDirect3DDevice8::SkipDrawing) and costs little, and the show's state, sound and
  // script come out as when it is drawn: every frame draws all it shows, so the frames
  // drawn are the same whichever others are skipped.
  bool NextFrame(bool draw = true);

  uint64_t FramesRun() const { return framesRun_; }
  // Ticks of show time at the frame just drawn (the frame clock's value while the show
  // runs; counting on through the fade-out).
  float FrameTick() const;
  // Ticks of show time the next frame will be drawn at.
  float NextFrameTick() const;
  bool InFadeOut() const { return phase_ == Phase::FadingOut; }
  bool Ended() const { return phase_ == Phase::Ended; }
  int ExitCode() const { return exitCode_; }

  Program& program() { return *program_; }
  Show& show() { return program_->show(); }
  host::OfflineHost& host() { return *host_; }
  // The frame just presented, 0xAARRGGBB, top row first.
  bool ReadFrame(std::vector<uint32_t>& argb);

 private:
  enum class Phase { Created, Running, FadingOut, Ended };
  void ApplyDueEvents(float tick);

  SessionConfig config_;
  std::unique_ptr<host::OfflineHost> host_;
  std::unique_ptr<Program> program_;
  Phase phase_ = Phase::Created;
  int exitCode_ = 0;
  uint64_t framesRun_ = 0;
  size_t nextEvent_ = 0;
};

}  // namespace capture
