// MP4 encoding through the ffmpeg program: frames are piped to it as raw pictures while
// the show runs, into a silent video (video_parts.h joins them with the sound). The
// process must ignore SIGPIPE, so that an ffmpeg that has ended makes AddFrame fail
// instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace capture {

// The path of the ffmpeg program on PATH, or "" when it is not installed.
std::string FindFfmpeg();

// Runs `args` without a shell (names from the command line cannot change the command)
// and waits for it. True when it ran and succeeded.
bool RunProgram(const std::vector<std::string>& args);

class VideoEncoder {
 public:
  VideoEncoder() = default;
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Starts ffmpeg writing the pictures of a width × height, fps video to `silentFile`.
  bool Open(const std::string& ffmpeg, const std::string& silentFile, unsigned width, unsigned height, unsigned fps);
  bool AddFrame(const std::vector<uint32_t>& argb);  // 0xAARRGGBB, top row first
  // Ends the picture stream and waits for ffmpeg to write the silent video.
  bool FinishPictures();

 private:
  int pipe_ = -1;
  int pid_ = -1;
  std::vector<unsigned char> rgb_;
};

}  // namespace capture
