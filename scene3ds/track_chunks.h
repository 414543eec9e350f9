// Track chunks of the keyframer (0xB020 to 0xB028): u16 flags, 8 unused bytes, a u32
// key count at offset 10 and the keys from offset 14. Every key is an i32 frame, u16
// spline flags, the optional floats the flags announce (tension, continuity, bias,
// ease to, ease from) and its value.
//
// A track read again replaces its key array. A key count that cannot fit in the
// chunk leaves the track as it was; keys cut off at the chunk's end are dropped.
// Both cases are logged.
#pragma once

#include "scene3ds/reader_state.h"

void ReadTrack(ReaderState& state, const Chunk& chunk, VectorTrack& track);
void ReadTrack(ReaderState& state, const Chunk& chunk, ScalarTrack& track);
void ReadTrack(ReaderState& state, const Chunk& chunk, RotationTrack& track);
// A vector track whose key count is logged before its keys (the omni light's colours).
void ReadCountedTrack(ReaderState& state, const Chunk& chunk, VectorTrack& track);
