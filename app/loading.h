// The loading step between the device set-up and the first frame.
#pragma once

struct Show;

// Starts the audio, sets up every part of the show in its fixed order, starts the
// first track and, last, the frame clock: tick 0 of the show is its return.
void LoadAll(Show& show);
