// CPU time for the benchmarks' counters: the calling thread's and the whole process's,
// in milliseconds. Their difference over a run is the other threads' share (llvmpipe's
// rasteriser, the audio callback, loading's workers).
#pragma once

#include <ctime>

namespace benchclock {

inline double CpuMilliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
inline double ThreadMilliseconds() { return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID); }
inline double ProcessMilliseconds() { return CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace benchclock
