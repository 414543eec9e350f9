#include "tools/capture/capture_shares.h"

#include <algorithm>

namespace capture {

std::vector<Share> PlanShares(const ShareRequest& request) {
  std::vector<uint64_t> frameOfTick;  // in the order of request.ticks
  for (const float tick : request.ticks) frameOfTick.push_back(FirstFrameAtOrAfter(tick, request.fps));
  std::vector<uint64_t> tickFrames = frameOfTick;
  std::sort(tickFrames.begin(), tickFrames.end());
  const uint64_t known = std::max<uint64_t>(request.frames, tickFrames.empty() ? 0 : tickFrames.back() + 1);
  // Frames [0, dense) are all drawn; beyond them only the tick pictures' frames.
  const uint64_t dense = request.video ? known : request.frames;
  std::vector<uint64_t> sparse;
  for (const uint64_t frame : tickFrames) {
    if (frame >= dense && (sparse.empty() || sparse.back() != frame)) sparse.push_back(frame);
  }
  const auto drawnBefore = [&](uint64_t x) {  // frames drawn among [0, x)
    return std::min(x, dense) + static_cast<uint64_t>(std::lower_bound(sparse.begin(), sparse.end(), x) - sparse.begin());
  };
  const uint64_t total = drawnBefore(known);
  const uint64_t count = std::clamp<uint64_t>(request.jobs, 1, std::max<uint64_t>(total, 1));

  std::vector<Share> shares(count);
  for (uint64_t i = 1; i < count; ++i) {
    // The share starts just after the frame that fills the shares before it.
    const uint64_t before = (i * total + count - 1) / count;
    uint64_t low = 0;
    uint64_t high = known;
    while (low < high) {
      const uint64_t middle = low + (high - low) / 2;
      if (drawnBefore(middle) < before) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    shares[i].first = low;
    shares[i - 1].end = low;
  }
  for (size_t t = 0; t < request.ticks.size(); ++t) {
    size_t i = count - 1;
    while (i > 0 && frameOfTick[t] < shares[i].first) --i;
    shares[i].ticks.push_back(request.ticks[t]);
  }
  return shares;
}

}  // namespace capture
