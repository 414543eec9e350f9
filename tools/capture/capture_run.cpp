/*
 * Runs the show from its first frame and passes the frames of one share to the picture files and
 * the video. For each frame the loop first decides who wants it, then lets the session run it,
 * drawn or not, and then gives it to the reader, which feeds the writer and through it the
 * encoder. After the loop these stages are finished in the same order, and a failure at any step
 * ends the run with an outcome that is not ok.
 */
#include "tools/capture/capture_run.h"

#include <cstdio>

#include "tools/capture/frame_writer.h"
#include "tools/capture/lagged_reader.h"
#include "tools/capture/media_files.h"
#include "tools/capture/video_encoder.h"

namespace capture {
namespace {

// %g drops trailing zeros: 1500 gives tick-1500.png and 12.5 gives tick-12.5.png.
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

// The empty outcome has ok == false, so callers can return this directly.
RunOutcome Failed(const std::string& message) {
  std::fprintf(stderr, "scenotron-capture: %s\n", message.c_str());
  return {};
}

}  // namespace

RunOutcome RunShare(const RunSetup& setup, const Share& share, const std::function<void()>& started) {
  const SessionConfig& config = setup.session;
  Session session(config);
  if (!session.Start()) return Failed("the show could not start");
  // In a parallel run this sends the byte the parent waits for before it starts the next process,
  // so it must follow a successful Start.
  started();

  const bool toVideo = !setup.silentVideo.empty();
  VideoEncoder encoder;
  if (toVideo && !encoder.Open(setup.ffmpeg, setup.silentVideo, config.width, config.height, config.fps)) {
    return Failed("ffmpeg could not be started");
  }
  FrameWriter writer(config.width, config.height, toVideo ? &encoder : nullptr, FrameWriter::DefaultPngThreads());
  LaggedReader reader(session, writer);
  const bool writesPictures = !setup.outDir.empty();
  std::vector<bool> written(share.ticks.size(), false);
  size_t ticksLeft = share.ticks.size();
  uint64_t drawn = 0;
  for (;;) {
    // Read before NextFrame, which adds one, so this is the index of the frame about to run.
    const uint64_t index = session.FramesRun();
    const bool inShare = index >= share.first;
    std::vector<std::string> pictures;
    if (inShare && writesPictures && index < setup.frames) pictures.push_back((setup.outDir / FrameFileName(index)).string());
    for (size_t i = 0; i < share.ticks.size() && inShare; ++i) {
      // Frame ticks never fall, so the first frame to pass this test is the one wanted. With
      // frames at 9.8 and 10.6, ticks 10 and 10.5 both name the second, which is then written
      // under two names.
      if (written[i] || session.NextFrameTick() < share.ticks[i]) continue;
      pictures.push_back((setup.outDir / TickFileName(share.ticks[i])).string());
      written[i] = true;
      --ticksLeft;
    }
    // A frame nothing takes is run without drawing it.
    const bool wanted = inShare && (toVideo || !pictures.empty());
    if (!session.NextFrame(wanted)) break;
    drawn += wanted ? 1 : 0;
    if (!reader.FrameShown(std::move(pictures), inShare && toVideo)) return Failed("cannot read the frame back");
    if (writer.VideoFailed()) return Failed("ffmpeg stopped taking frames");
    // The end is exclusive: with end 100, frame 99 is the last to run.
    if (share.end != 0 && session.FramesRun() >= share.end) break;
    // With --ticks alone setup.frames is 0, so only the ticks count here.
    const bool picturesDone = ticksLeft == 0 && session.FramesRun() >= setup.frames;
    if (picturesDone && !setup.runsToTheEnd) break;
  }
  // The reader runs one frame behind, so the last frame is still to be fetched. Only then can the
  // writer finish, and its failures are checked again after that.
  if (!reader.Flush()) return Failed("cannot read the frame back");
  writer.Finish();
  if (writer.VideoFailed()) return Failed("ffmpeg stopped taking frames");
  if (writer.PicturesFailed()) return Failed("a picture could not be written to " + setup.outDir.string());
  if (toVideo && !encoder.FinishPictures()) return Failed("ffmpeg could not write " + setup.silentVideo);
  if (!setup.soundFile.empty() && !WriteWav(setup.soundFile, session.host().RenderedAudio(), 44100)) {
    return Failed("cannot write " + setup.soundFile);
  }

  RunOutcome outcome;
  outcome.ok = true;
  outcome.exitCode = session.Ended() ? session.ExitCode() : 0;
  outcome.frames = session.FramesRun();
  outcome.drawn = drawn;
  outcome.lastTick = session.FrameTick();
  return outcome;
}

}  // namespace capture
