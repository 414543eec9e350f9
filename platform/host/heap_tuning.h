// Heap settings for a process that renders with a software rasteriser.
//
// Mesa's llvmpipe builds each frame's bins in freshly allocated blocks (tens of
// kilobytes of state per draw that binds new textures) and frees them when the
// frame is done. With glibc's default thresholds the freed top of the heap goes
// back to the kernel each frame, so the next frame faults every page in again and
// zero-fills it: on a frame of 200 textured quads that was about three quarters of
// the time spent per draw. Keeping freed memory in the process removes that cost;
// the heap then stays at its high-water mark.
#pragma once

namespace host {

// Raises glibc's trim and mmap thresholds once; later calls do nothing. Returns
// whether the allocator took the settings (false under allocators that ignore them,
// such as a sanitizer's).
bool KeepFreedHeapMemory();

}  // namespace host
