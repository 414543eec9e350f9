// JPEG pictures prepared ahead on worker threads while loading goes on. A loader that
// knows which files it will load queues them; LoadJpegTexture then takes each one's
// decoded mip chain instead of decoding it in line, so decoding runs beside the
// device's work. The device calls, their order and the textures are unchanged: a
// queued picture is what the in-line decoding would have given (the same code runs,
// only earlier), a failed one still gives no texture.
//
// Prefetching happens only while a PicturePrefetch exists (loading makes one); without
// it queuing does nothing and every picture is decoded in line. One at a time.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/d3dx8/prepared_texture.h"

class PicturePrefetch {
 public:
  PicturePrefetch();
  // Drops the pictures nobody took and waits for the workers.
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  void Queue(const std::vector<std::string>& fileNames);
  std::optional<d3dximage::PreparedTexture> Take(const std::string& fileName);

 private:
  struct Entry {
    std::string fileName;
    bool started = false;
    bool done = false;
    d3dximage::PreparedTexture prepared;
  };

  void Work();

  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Entry>> waiting_;
  std::unordered_map<std::string, std::shared_ptr<Entry>> byName_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

// Queue on the current PicturePrefetch; nothing without one. Pictures queued later are
// needed sooner, so they go ahead of those still waiting, the largest files of the
// batch first. A name already queued and not yet taken is not queued twice.
void PrefetchJpegTextures(const std::vector<std::string>& fileNames);

// The prepared picture of `fileName` when it was queued and not yet taken: waited for,
// or prepared here if no worker has begun it. Nothing otherwise.
std::optional<d3dximage::PreparedTexture> TakePrefetchedJpeg(const std::string& fileName);
