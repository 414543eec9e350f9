// libopenmpt's own render of a module file, to compare ours with.
#pragma once

#include <string>
#include <vector>

namespace bass_test {

// The first `frames` stereo frames at 44100 Hz of the module's first sub-song,
// played once with linear interpolation (zeros past its end).
std::vector<float> ReferenceRender(const std::string& path, size_t frames);

// The module's length in seconds as libopenmpt computes it.
double ReferenceSeconds(const std::string& path);

}  // namespace bass_test
