#pragma once
// The instrument set of a track: drums, cymbal and riser noise, and the pitched
// roles, in the fixed order of InstrumentId (module instrument number = id + 1).

#include <vector>

#include "tools/assetgen/music/palette.h"
#include "tools/assetgen/music/xm_module.h"

namespace assetgen::music {

enum class InstrumentId {
  kKick, kSnare, kClap, kClosedHat, kOpenHat, kCrash, kRiser, kBass, kLead, kPad, kPluck, kKeys, kCount
};

constexpr uint8_t InstrumentNumber(InstrumentId id) { return static_cast<uint8_t>(static_cast<int>(id) + 1); }

// Envelope times are converted to ticks at the track's tempo (BPM × 0.4 ticks per
// second).
std::vector<xm::Instrument> BuildInstruments(const Palette& palette, int bpm);

}  // namespace assetgen::music
