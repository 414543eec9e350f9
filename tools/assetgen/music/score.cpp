/*
 * Keeps the song as one flat row-major grid, lets the part writers fill it under different
 * overwrite rules, and finally copies row ranges into patterns. A note replaces its whole cell,
 * while releases, volumes and effects give way to what is already there, so the order of calls
 * decides the result.
 */
#include "tools/assetgen/music/score.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen::music {

Score::Score(int rows) : rows_(rows), cells_(static_cast<size_t>(rows) * kChannelCount) {}

size_t Score::Index(int row, int channel) const {
  if (row < 0 || row >= rows_ || channel < 0 || channel >= kChannelCount) {
    throw std::out_of_range("score cell outside the song");
  }
  return static_cast<size_t>(row * kChannelCount + channel);
}

void Score::Note(int row, int channel, int pitch, uint8_t instrument, int volume) {
  if (pitch < 0 || pitch > 95) throw std::out_of_range("pitch outside the note range");
  xm::Cell& cell = At(row, channel);
  // Clearing the cell also drops its effect, so an effect meant for this note has to be set after
  // it.
  cell = xm::Cell{};
  cell.note = static_cast<uint8_t>(pitch + xm::kNoteC0);
  cell.instrument = instrument;
  cell.volume = xm::VolumeColumn(std::clamp(volume, 0, 64));
}

void Score::KeyOff(int row, int channel) {
  // A note may last to the final row, which puts its release one row past the grid; such a release
  // is dropped instead of throwing.
  if (row >= rows_) return;
  xm::Cell& cell = At(row, channel);
  if (cell.Empty()) cell.note = xm::kNoteKeyOff;
}

void Score::Volume(int row, int channel, int volume) {
  xm::Cell& cell = At(row, channel);
  if (cell.volume == 0) cell.volume = xm::VolumeColumn(std::clamp(volume, 0, 64));
}

bool Score::Effect(int row, int channel, uint8_t effect, uint8_t param) {
  xm::Cell& cell = At(row, channel);
  if (cell.effect != 0 || cell.param != 0) return false;
  cell.effect = effect;
  cell.param = param;
  return true;
}

void Score::ToPatterns(const std::vector<int>& boundaries, xm::Module& module) const {
  int start = 0;
  for (int end : boundaries) {
    xm::Pattern pattern(end - start, kChannelCount);
    for (int row = start; row < end; ++row) {
      for (int channel = 0; channel < kChannelCount; ++channel) pattern.At(row - start, channel) = At(row, channel);
    }
    const auto same = std::find(module.patterns.begin(), module.patterns.end(), pattern);
    // For a new pattern the search ends at the current pattern count, which is the index the
    // append below gives it.
    module.orders.push_back(static_cast<uint8_t>(same - module.patterns.begin()));
    if (same == module.patterns.end()) module.patterns.push_back(std::move(pattern));
    start = end;
  }
}

}  // namespace assetgen::music
