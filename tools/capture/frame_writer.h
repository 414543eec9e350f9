// Writes the captured frames off the main thread: PNG pictures encoded on a pool of
// worker threads (in any order, each to its own file) and the video's frames converted
// and piped to the encoder by one thread of their own, in order. The main thread only
// hands frames over; it waits only when the workers are that many frames behind.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/capture/video_encoder.h"

namespace capture {

class FrameWriter {
 public:
  // `encoder` (null: no video) must outlive the writer; `pngThreads` at least 1.
  FrameWriter(unsigned width, unsigned height, VideoEncoder* encoder, unsigned pngThreads);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // A buffer for the next frame (recycled from frames already written).
  std::vector<uint32_t> TakeBuffer();
  // Hands a frame (0xAARRGGBB, top row first) over: written as a PNG to each of
  // `pngPaths`, and added to the video when `toVideo`.
  void Add(std::vector<uint32_t> frame, std::vector<std::string> pngPaths, bool toVideo);
  // Waits until everything handed over is written and stops the threads. False when a
  // picture could not be written or the encoder stopped taking frames.
  bool Finish();
  bool PicturesFailed();
  // Whether the encoder has stopped taking frames (the run may as well end).
  bool VideoFailed();

  // Threads for the pictures on this machine: enough to keep up with the show.
  static unsigned DefaultPngThreads();

 private:
  struct Job {
    std::vector<uint32_t> frame;
    std::vector<std::string> pngPaths;
    bool toVideo = false;
    unsigned pending = 0;  // writers still to finish with the frame
  };
  void PngLoop();
  void VideoLoop();
  void Release(Job* job);  // a writer is done with job; the last one recycles it
  bool WritePictures(const Job& job) const;

  const unsigned width_;
  const unsigned height_;
  VideoEncoder* const encoder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job*> pngQueue_;
  std::deque<Job*> videoQueue_;
  std::vector<std::vector<uint32_t>> spare_;
  unsigned inFlight_ = 0;
  bool stopping_ = false;
  bool pngFailed_ = false;
  bool videoFailed_ = false;
  std::vector<std::thread> pngThreads_;
  std::thread videoThread_;
};

}  // namespace capture
