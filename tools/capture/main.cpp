// scenotron-capture: runs the real show on the offline host and writes what it shows
// and plays: pictures at chosen ticks or of every frame, the sound, an MP4 video.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/frame_writer.h"
#include "tools/capture/lagged_reader.h"
#include "tools/capture/media_files.h"
#include "tools/capture/video_encoder.h"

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

std::string TickFileName(float tick) {
  char name[64];
  std::snprintf(name, sizeof name, "tick-%g.png", static_cast<double>(tick));
  return name;
}

std::string FrameFileName(uint64_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  return name;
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
  const bool writesPictures = !options.outDir.empty();
  const fs::path outDir = writesPictures ? fs::absolute(options.outDir) : fs::path();
  const std::string wavFile = options.wavFile.empty() ? "" : fs::absolute(options.wavFile).string();
  const std::string videoFile = options.videoFile.empty() ? "" : fs::absolute(options.videoFile).string();
  capture::SessionConfig config;
  config.width = options.width;
  config.height = options.height;
  config.fps = options.fps;
  config.keepAudio = !wavFile.empty() || !videoFile.empty();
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
  if (writesPictures) fs::create_directories(outDir, failure);
  if (failure) return Fail("cannot create " + outDir.string() + ": " + failure.message(), 2);
  fs::current_path(options.dataDir, failure);
  if (failure) return Fail("cannot enter the data directory " + options.dataDir + ": " + failure.message(), 2);

  const bool runsToTheEnd = ScriptPressesEscape(config.script);
  capture::Session session(std::move(config));
  if (!session.Start()) return Fail("the show could not start", 1);

  capture::VideoEncoder encoder;
  // The video's picture and sound are made beside it, then muxed into it.
  const std::string silentVideo = videoFile + ".picture.mp4";
  if (!videoFile.empty() && !encoder.Open(ffmpeg, silentVideo, options.width, options.height, options.fps)) {
    return Fail("ffmpeg could not be started", 1);
  }

  capture::FrameWriter writer(options.width, options.height, videoFile.empty() ? nullptr : &encoder,
                              capture::FrameWriter::DefaultPngThreads());
  capture::LaggedReader reader(session, writer);
  std::vector<bool> written(options.ticks.size(), false);
  size_t ticksLeft = options.ticks.size();
  const auto started = std::chrono::steady_clock::now();
  while (session.NextFrame()) {
    const uint64_t index = session.FramesDrawn() - 1;
    std::vector<std::string> pictures;
    if (writesPictures && index < options.frames) pictures.push_back((outDir / FrameFileName(index)).string());
    for (size_t i = 0; i < options.ticks.size(); ++i) {
      if (written[i] || session.FrameTick() < options.ticks[i]) continue;
      pictures.push_back((outDir / TickFileName(options.ticks[i])).string());
      written[i] = true;
      --ticksLeft;
    }
    if (!reader.FrameShown(std::move(pictures), !videoFile.empty())) return Fail("cannot read the frame back", 1);
    if (writer.VideoFailed()) return Fail("ffmpeg stopped taking frames", 1);
    const bool picturesDone = ticksLeft == 0 && session.FramesDrawn() >= options.frames;
    if (picturesDone && !runsToTheEnd) break;
  }
  if (!reader.Flush()) return Fail("cannot read the frame back", 1);
  writer.Finish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (writer.VideoFailed()) return Fail("ffmpeg stopped taking frames", 1);
  if (writer.PicturesFailed()) return Fail("a picture could not be written to " + outDir.string(), 1);

  const std::string soundFile = !wavFile.empty() ? wavFile : videoFile + ".sound.wav";
  if (!wavFile.empty() || !videoFile.empty()) {
    if (!capture::WriteWav(soundFile, session.host().RenderedAudio(), 44100)) return Fail("cannot write " + soundFile, 1);
  }
  if (!videoFile.empty()) {
    const bool encoded = encoder.Finish(soundFile, videoFile);
    if (wavFile.empty()) std::remove(soundFile.c_str());
    if (!encoded) return Fail("ffmpeg could not write " + videoFile, 1);
  }

  const double showSeconds = static_cast<double>(session.FrameTick()) / 60.0;
  std::printf("%llu frames, %.2f s of show time (tick %.2f), %.1f frames per second\n",
              static_cast<unsigned long long>(session.FramesDrawn()), showSeconds,
              static_cast<double>(session.FrameTick()), seconds > 0.0 ? static_cast<double>(session.FramesDrawn()) / seconds : 0.0);
  return session.Ended() ? session.ExitCode() : 0;
}
