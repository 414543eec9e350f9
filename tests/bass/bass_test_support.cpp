/*
 * Small helpers that locate modules in the test data and cut or check interleaved stereo renders,
 * letting the tests address audio by frame number.
 */
#include "tests/bass/bass_test_support.h"

#include <filesystem>

namespace bass_test {

std::string TestdataModule(const char* relativePath) {
  const std::filesystem::path path = std::filesystem::path(SCN_TESTDATA_DIR) / "xm" / relativePath;
  return std::filesystem::exists(path) ? path.string() : std::string();
}

std::vector<float> Frames(const std::vector<float>& audio, size_t first, size_t count) {
  // Two floats make a frame. Both bounds clamp to the buffer, so a range past the end comes back
  // short or empty.
  const size_t begin = std::min(audio.size(), 2 * first);
  const size_t end = std::min(audio.size(), 2 * (first + count));
  return std::vector<float>(audio.begin() + static_cast<std::ptrdiff_t>(begin),
                            audio.begin() + static_cast<std::ptrdiff_t>(end));
}

bool AllZero(const std::vector<float>& samples) {
  for (float s : samples) {
    if (s != 0.0f) return false;
  }
  return true;
}

}  // namespace bass_test
