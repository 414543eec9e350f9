/*
 * Passes captured frames from the calling thread to worker threads as heap-allocated jobs. Add
 * queues one job for the PNG pool, the video thread or both; each side calls Release when done,
 * and the last one offers the pixel buffer to TakeBuffer and frees the job. One mutex guards the
 * queues, the counts and the failure flags, and one condition variable carries the wake-ups.
 * Finish lets the queues drain before it joins the threads, so no Add may follow it.
 */
#include "tools/capture/frame_writer.h"

#include <algorithm>

#include "tools/capture/media_files.h"

namespace capture {

FrameWriter::FrameWriter(unsigned width, unsigned height, VideoEncoder* encoder, unsigned pngThreads)
    : width_(width), height_(height), encoder_(encoder) {
  for (unsigned i = 0; i < std::max(pngThreads, 1u); ++i) pngThreads_.emplace_back([this] { PngLoop(); });
  if (encoder_ != nullptr) videoThread_ = std::thread([this] { VideoLoop(); });
}

FrameWriter::~FrameWriter() { Finish(); }

unsigned FrameWriter::DefaultPngThreads() {
  // One picture takes several frame times to compress; the show, the rasteriser and the
  // video encoder need their share of the machine too.
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  // 16 cores give 8 threads and 6 give 3; a single core gives 0, raised to 1.
  return std::clamp(cores / 2, 1u, 8u);
}

std::vector<uint32_t> FrameWriter::TakeBuffer() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (spare_.empty()) return {};
  std::vector<uint32_t> buffer = std::move(spare_.back());
  spare_.pop_back();
  return buffer;
}

void FrameWriter::Add(std::vector<uint32_t> frame, std::vector<std::string> pngPaths, bool toVideo) {
  const bool toPictures = !pngPaths.empty();
  if (!toPictures && !toVideo) return;
  auto* job = new Job{std::move(frame), std::move(pngPaths), toVideo, 0};
  // Set before the job is queued, since a writer may release it at once. A frame for both a
  // picture and the video gets 2, so the first Release leaves 1 and the job stays alive.
  job->pending = (toPictures ? 1u : 0u) + (toVideo && encoder_ != nullptr ? 1u : 0u);
  if (job->pending == 0) {
    delete job;
    return;
  }
  // Frames wait in memory while the writers are behind; past this many the show waits.
  const size_t limit = 2 * pngThreads_.size() + 6;
  std::unique_lock<std::mutex> lock(mutex_);
  // With 4 picture threads the limit is 14, so a 15th frame waits here until Release lowers the
  // count.
  changed_.wait(lock, [&] { return inFlight_ < limit; });
  ++inFlight_;
  if (toPictures) pngQueue_.push_back(job);
  if (toVideo && encoder_ != nullptr) videoQueue_.push_back(job);
  // Both kinds of writer and a waiting Add share this condition, so waking just one could pick a
  // thread with nothing to do.
  changed_.notify_all();
}

void FrameWriter::Release(Job* job) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (--job->pending > 0) return;
  if (spare_.size() < 4) spare_.push_back(std::move(job->frame));
  delete job;
  --inFlight_;
  changed_.notify_all();
}

bool FrameWriter::WritePictures(const Job& job) const {
  bool written = true;
  for (const std::string& path : job.pngPaths) written &= WritePng(path, job.frame, width_, height_);
  return written;
}

void FrameWriter::PngLoop() {
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !pngQueue_.empty(); });
      // Tests the queue, not stopping_, so pictures queued before Finish are still written.
      if (pngQueue_.empty()) return;
      job = pngQueue_.front();
      pngQueue_.pop_front();
    }
    if (!WritePictures(*job)) {
      std::lock_guard<std::mutex> lock(mutex_);
      pngFailed_ = true;
    }
    Release(job);
  }
}

void FrameWriter::VideoLoop() {
  bool failed = false;
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !videoQueue_.empty(); });
      if (videoQueue_.empty()) return;
      job = videoQueue_.front();
      videoQueue_.pop_front();
    }
    // After a failure the frames are only let go, so the show is never held up.
    if (!failed && !encoder_->AddFrame(job->frame)) {
      failed = true;
      std::lock_guard<std::mutex> lock(mutex_);
      videoFailed_ = true;
    }
    Release(job);
  }
}

bool FrameWriter::PicturesFailed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pngFailed_;
}

bool FrameWriter::VideoFailed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return videoFailed_;
}

bool FrameWriter::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  // Joined threads are no longer joinable, so the destructor can call this again after an explicit
  // Finish.
  for (std::thread& thread : pngThreads_) {
    if (thread.joinable()) thread.join();
  }
  if (videoThread_.joinable()) videoThread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return !pngFailed_ && !videoFailed_;
}

}  // namespace capture
