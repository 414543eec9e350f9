#include "tools/capture/lagged_reader.h"

namespace capture {

bool LaggedReader::HandOver(bool fromBackBuffer) {
  IDirect3DDevice8* device = session_.show().device;
  if (device == nullptr) return false;
  std::vector<uint32_t> frame = writer_.TakeBuffer();
  const bool read = fromBackBuffer ? device->ReadBackBuffer(frame) : device->ReadPresentedFrame(frame);
  if (!read) return false;
  writer_.Add(std::move(frame), std::move(pendingPictures_), pendingToVideo_);
  pending_ = false;
  return true;
}

bool LaggedReader::FrameShown(std::vector<std::string> pictures, bool toVideo) {
  IDirect3DDevice8* device = session_.show().device;
  const uint64_t presents = device != nullptr ? device->PresentCount() : 0;
  if (pending_) {
    // One Present since: the waiting frame is in the back buffer. None: it is still the
    // presented frame. More: it has been drawn over.
    const uint64_t since = presents - pendingPresents_;
    if (since > 1 || !HandOver(since == 1)) return false;
  }
  if (pictures.empty() && !toVideo) return true;
  pending_ = true;
  pendingPictures_ = std::move(pictures);
  pendingToVideo_ = toVideo;
  pendingPresents_ = presents;
  return true;
}

bool LaggedReader::Flush() { return !pending_ || HandOver(false); }

}  // namespace capture
