// scenotron-capture: runs the real show on the offline host and writes what it shows
// and plays: pictures at chosen ticks or of every frame, the sound, an MP4 video.
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/capture_parallel.h"
#include "tools/capture/capture_run.h"
#include "tools/capture/capture_shares.h"
#include "tools/capture/video_encoder.h"
#include "tools/capture/video_parts.h"

namespace fs = std::filesystem;

namespace {

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

bool ScriptPressesEscape(const std::vector<capture::ScriptEvent>& script) {
  for (const capture::ScriptEvent& event : script) {
    if (event.event.kind == host::EventKind::KeyDown && event.event.virtualKey == 0x1B) return true;
  }
  return false;
}

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "scenotron-capture: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a failing ffmpeg must not end the run unreported
  const cli::ProgramText program = {"scenotron-capture", capture::kUsage};
  const std::vector<std::string> args = cli::Arguments(argc, argv);
  if (const auto answered = cli::AnswerHelpOrVersion(program, args)) return *answered;
  std::string error;
  const auto parsed = capture::ParseOptions(args, error);
  if (!parsed) return cli::UsageError(program, error);
  capture::Options options = *parsed;

  // Every path the user gave is taken from where the tool was started; the show runs in
  // its data directory.
  const fs::path outDir = options.outDir.empty() ? fs::path() : fs::absolute(options.outDir);
  const std::string wavFile = options.wavFile.empty() ? "" : fs::absolute(options.wavFile).string();
  const std::string videoFile = options.videoFile.empty() ? "" : fs::absolute(options.videoFile).string();
  capture::SessionConfig config;
  config.width = options.width;
  config.height = options.height;
  config.fps = options.fps;
  if (!options.scriptFile.empty()) {
    std::string text;
    if (!ReadText(options.scriptFile, text)) return Fail("cannot read the script " + options.scriptFile, 2);
    const auto script = capture::ParseScript(text, error);
    if (!script) return Fail(options.scriptFile + ": " + error, 2);
    config.script = *script;
  }
  std::string ffmpeg;
  if (!videoFile.empty()) {
    ffmpeg = capture::FindFfmpeg();
    if (ffmpeg.empty()) return Fail("--video needs the ffmpeg program, which is not installed (apt-get install ffmpeg)", 2);
  }
  std::error_code failure;
  if (!outDir.empty()) fs::create_directories(outDir, failure);
  if (failure) return Fail("cannot create " + outDir.string() + ": " + failure.message(), 2);
  fs::current_path(options.dataDir, failure);
  if (failure) return Fail("cannot enter the data directory " + options.dataDir + ": " + failure.message(), 2);

  capture::VideoParts parts;
  if (!videoFile.empty() && !parts.Create(videoFile)) {
    return Fail("cannot make a folder beside " + videoFile + ": " + std::strerror(errno), 2);
  }
  capture::RunSetup setup;
  setup.session = std::move(config);
  setup.frames = options.frames;
  setup.outDir = outDir;
  setup.runsToTheEnd = ScriptPressesEscape(setup.session.script);
  setup.ffmpeg = ffmpeg;
  const std::string soundFile = !wavFile.empty() ? wavFile : videoFile.empty() ? "" : parts.Sound();
  capture::ShareRequest request;
  request.frames = options.frames;
  request.ticks = options.ticks;
  request.fps = options.fps;
  request.video = !videoFile.empty();
  request.jobs = options.jobs;
  const std::vector<capture::Share> shares = capture::PlanShares(request);
  // Each share encodes its own part of the video; the last one, which runs the show
  // furthest, writes the sound of all of it.
  std::vector<capture::RunSetup> setups(shares.size(), setup);
  for (size_t i = 0; i < shares.size(); ++i) {
    if (!videoFile.empty()) setups[i].silentVideo = parts.Part(i);
    if (i + 1 == shares.size()) setups[i].soundFile = soundFile;
    setups[i].session.keepAudio = !setups[i].soundFile.empty();
  }

  const auto started = std::chrono::steady_clock::now();
  const std::vector<capture::RunOutcome> outcomes =
      shares.size() == 1 ? std::vector<capture::RunOutcome>{capture::RunShare(setups[0], shares[0], [] {})}
                         : capture::RunSharesAtOnce(setups, shares);
  const capture::RunOutcome& outcome = outcomes.back();
  if (!outcome.ok) return 1;  // the reason is on standard error
  // A share beyond the program's end (a script's Escape) draws nothing and adds nothing.
  std::vector<size_t> drawnParts;
  uint64_t drawn = 0;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].drawn > 0) drawnParts.push_back(i);
    drawn += outcomes[i].drawn;
  }
  if (!videoFile.empty() && !parts.Join(ffmpeg, drawnParts, soundFile, videoFile)) {
    return Fail("ffmpeg could not write " + videoFile, 1);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  const double showSeconds = static_cast<double>(outcome.lastTick) / 60.0;
  std::printf("%llu frames (%llu drawn), %.2f s of show time (tick %.2f), %.1f frames drawn per second\n",
              static_cast<unsigned long long>(outcome.frames), static_cast<unsigned long long>(drawn),
              showSeconds, static_cast<double>(outcome.lastTick),
              seconds > 0.0 ? static_cast<double>(drawn) / seconds : 0.0);
  return outcome.exitCode;
}
