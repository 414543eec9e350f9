#include "platform/host/heap_tuning.h"

#include <malloc.h>

namespace host {
namespace {

// The free top of the heap is given back only above this size.
constexpr int kTrimThreshold = 256 << 20;
// Blocks up to this size come from the heap, so they are reused rather than mapped
// and unmapped on every allocation (glibc's largest allowed value on 64-bit).
constexpr int kMmapThreshold = 32 << 20;

}  // namespace

bool KeepFreedHeapMemory() {
  static const bool applied = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1 &&
                              mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
  return applied;
}

}  // namespace host
