// Whether this build can start worker threads. The web build has none (it is built
// without -pthread, where starting a thread aborts): the work that goes to worker
// threads on the desktop runs on the calling thread there.
#pragma once

namespace crt {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace crt
