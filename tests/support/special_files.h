// Whether the tests' file system can hold FIFOs and device links. Emscripten's
// in-memory file system (the web build's tests under node) cannot: the cases that
// place them are skipped there.
#pragma once

namespace testsupport {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kSpecialFiles = false;
#else
inline constexpr bool kSpecialFiles = true;
#endif

}  // namespace testsupport
