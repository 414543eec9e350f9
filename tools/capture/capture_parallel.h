// Runs the shares of a capture in processes of their own at the same time. Each process
// runs the show from its start (the frames before its share without drawing), so each
// draws its frames exactly as a single run would.
#pragma once

#include <vector>

#include "tools/capture/capture_run.h"

namespace capture {

// Runs share i with setups[i] (at most kMostJobs shares), in the working directory.
// The shows start one after another, each from the run counter as it was found, so
// that every one starts as a single run would and the counter ends as one run leaves
// it. Returns each share's outcome; when any share failed (the others are then
// stopped), every `ok` is false.
std::vector<RunOutcome> RunSharesAtOnce(const std::vector<RunSetup>& setups, const std::vector<Share>& shares);

}  // namespace capture
