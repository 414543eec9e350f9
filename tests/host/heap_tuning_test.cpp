// Opening the offline host's context keeps freed heap memory in the process, so a
// frame's worth of rasteriser blocks freed and allocated again faults no page in.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/heap_tuning.h"
#include "platform/host/offline_host.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SCN_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SCN_OWN_ALLOCATOR 1
#endif

// Bytes the main heap holds from the kernel.
size_t HeapBytes() { return mallinfo2().arena; }

TEST(HeapTuning, OpenedHostKeepsAFramesBlocksAfterTheyAreFreed) {
#ifdef SCN_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizer's allocator ignores glibc's thresholds";
#endif
  host::OfflineHost host;
  if (!host.OpenWindow(host::WindowDesc{"heap", 64, 64, false})) GTEST_SKIP() << "no headless OpenGL context";

  // 16 MiB in 64 KiB blocks, the size of the rasteriser's bin blocks, written to.
  constexpr size_t kBlock = 64 << 10;
  constexpr int kBlocks = 256;
  std::vector<void*> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    blocks.push_back(std::malloc(kBlock));
    std::memset(blocks.back(), i, kBlock);
  }
  const size_t held = HeapBytes();
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  // Freed from the top down: glibc's default would give the whole top back.
  EXPECT_GE(HeapBytes() + kBlock, held) << "freed blocks were returned to the kernel";
}

TEST(HeapTuning, SettingsAreTakenOnceAndReportedAgain) {
#ifdef SCN_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizer's allocator ignores glibc's thresholds";
#endif
  EXPECT_TRUE(host::KeepFreedHeapMemory());
  EXPECT_TRUE(host::KeepFreedHeapMemory());
}

}  // namespace
