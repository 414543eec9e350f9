#include "core/picture_prefetch.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/jpeg_bitmap.h"
#include "platform/crt/crt.h"
#include "platform/crt/worker_threads.h"

namespace {

PicturePrefetch* current = nullptr;  // touched by the loading thread only

// Enough workers to keep ahead of the device's share of loading, leaving a core to it.
unsigned WorkerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

}  // namespace

PicturePrefetch::PicturePrefetch() {
  if (current == nullptr) current = this;
}

PicturePrefetch::~PicturePrefetch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  if (current == this) current = nullptr;
}

void PicturePrefetch::Queue(const std::vector<std::string>& fileNames) {
  // Ahead of what already waits, the largest files first: the longest decoding starts
  // soonest, so the loader, taking them in its own order, waits least.
  std::vector<std::pair<std::uintmax_t, std::string>> bySize;
  for (const std::string& name : fileNames) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(crt::ResolveDataPath(name.c_str()), error);
    bySize.emplace_back(error ? 0 : size, name);
  }
  std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::lock_guard<std::mutex> lock(mutex_);
  auto front = waiting_.begin();
  for (const auto& [size, name] : bySize) {
    if (byName_.count(name) != 0) continue;
    auto entry = std::make_shared<Entry>();
    entry->fileName = name;
    byName_.emplace(name, entry);
    front = std::next(waiting_.insert(front, std::move(entry)));
  }
  // Workers start with the first pictures and stay until the prefetch ends.
  const size_t wanted = crt::kWorkerThreads ? std::min<size_t>(WorkerCount(), byName_.size()) : 0;
  try {
    while (workers_.size() < wanted) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: what no worker reaches is prepared when taken.
  }
  queued_.notify_all();
}

std::optional<d3dximage::PreparedTexture> PicturePrefetch::Take(const std::string& fileName) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto found = byName_.find(fileName);
  if (found == byName_.end()) return std::nullopt;
  const std::shared_ptr<Entry> entry = found->second;
  byName_.erase(found);
  if (!entry->started) {
    // No worker has reached it: preparing it here is sooner than waiting.
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), entry));
    lock.unlock();
    return PrepareJpegTexture(fileName.c_str());
  }
  finished_.wait(lock, [&] { return entry->done; });
  return std::move(entry->prepared);
}

void PicturePrefetch::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    const std::shared_ptr<Entry> entry = waiting_.front();
    waiting_.pop_front();
    entry->started = true;
    lock.unlock();
    d3dximage::PreparedTexture prepared = PrepareJpegTexture(entry->fileName.c_str());
    lock.lock();
    entry->prepared = std::move(prepared);
    entry->done = true;
    finished_.notify_all();
  }
}

void PrefetchJpegTextures(const std::vector<std::string>& fileNames) {
  if (current != nullptr) current->Queue(fileNames);
}

std::optional<d3dximage::PreparedTexture> TakePrefetchedJpeg(const std::string& fileName) {
  if (current == nullptr) return std::nullopt;
  return current->Take(fileName);
}
