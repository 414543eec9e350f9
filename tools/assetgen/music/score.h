#pragma once
// The whole song as one grid of cells (rows × channels), written by the part
// generators and cut into the module's patterns at the end.

#include <cstdint>
#include <vector>

#include "tools/assetgen/music/xm_module.h"

namespace assetgen::music {

enum Channel {
  kKickChannel, kSnareChannel, kPercChannel, kHatChannel, kFxChannel, kBassChannel, kLeadChannel,
  kEchoChannel, kPad1Channel, kPad2Channel, kPad3Channel, kPad4Channel, kArpChannel, kKeysChannel,
  kChannelCount
};

class Score {
 public:
  explicit Score(int rows);

  int Rows() const { return rows_; }
  // A note (pitch 0 = C-0) with its volume 0..64; replaces what the cell held.
  void Note(int row, int channel, int pitch, uint8_t instrument, int volume);
  // Releases the channel's note, unless the cell already holds something.
  void KeyOff(int row, int channel);
  // Sets only the volume column, unless the cell already holds a volume.
  void Volume(int row, int channel, int volume);
  // Sets the effect column, unless it is already taken. Returns whether it was set.
  bool Effect(int row, int channel, uint8_t effect, uint8_t param);
  xm::Cell& At(int row, int channel) { return cells_[Index(row, channel)]; }
  const xm::Cell& At(int row, int channel) const { return cells_[Index(row, channel)]; }

  // Cuts the grid into patterns at the given row boundaries (ascending, ending at
  // Rows()), sharing identical patterns, and fills the module's patterns and orders.
  void ToPatterns(const std::vector<int>& boundaries, xm::Module& module) const;

 private:
  size_t Index(int row, int channel) const;
  int rows_;
  std::vector<xm::Cell> cells_;
};

}  // namespace assetgen::music
