#include "tools/assetgen/music/arrangement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace assetgen::music {
namespace {

constexpr int kIntroBars = 8;
constexpr int kOutroBars = 8;
constexpr int kBarsPerPattern = 4;

struct Part {
  SectionKind kind;
  int bars;
};

// The body opens with a build-up into the first verse and chorus, then cycles
// through break, build-up, verse and chorus.
constexpr Part kOpening[] = {{SectionKind::kBuild, 8}, {SectionKind::kVerse, 16}, {SectionKind::kChorus, 16}};
constexpr Part kCycle[] = {{SectionKind::kBreak, 8}, {SectionKind::kBuild, 8}, {SectionKind::kVerse, 16},
                           {SectionKind::kChorus, 16}};

std::vector<Part> BodyParts(int bars) {
  std::vector<Part> parts;
  int left = bars;
  auto take = [&](Part part) {
    part.bars = std::min(part.bars, left);
    if (part.bars > 0) parts.push_back(part);
    left -= part.bars;
  };
  for (Part part : kOpening) take(part);
  for (size_t i = 0; left > 0; ++i) {
    const Part next = kCycle[i % std::size(kCycle)];
    // A short remainder goes to the section before rather than starting a new one.
    if (left < 8 && next.kind != SectionKind::kBuild && !parts.empty()) {
      parts.back().bars += left;
      left = 0;
    } else {
      take(next);
    }
  }
  return parts;
}

}  // namespace

double SongSeconds(int seconds) { return seconds * kCountedSecondSeconds + kPastCountdownSeconds; }

Arrangement PlanArrangement(int seconds, int bpm) {
  const double rowSeconds = 2.5 * kSpeed / bpm;
  const int totalRows = static_cast<int>(std::lround(SongSeconds(seconds) / rowSeconds));
  const int framedBars = (totalRows - kMinTailRows) / kRowsPerBar - kIntroBars - kOutroBars;
  const int bodyBars = framedBars / kBarsPerPattern * kBarsPerPattern;
  // The bars that do not fill a pattern lengthen the outro's fade.
  const int outroBars = kOutroBars + framedBars - bodyBars;
  if (bodyBars < 16) throw std::invalid_argument("track too short for its arrangement");

  Arrangement arrangement{{}, totalRows};
  int row = 0;
  int rounds[7] = {};
  auto add = [&](SectionKind kind, int rows) {
    const int round = rounds[static_cast<int>(kind)]++;
    arrangement.sections.push_back({kind, row, rows, round});
    row += rows;
  };
  add(SectionKind::kIntro, kIntroBars * kRowsPerBar);
  for (const Part& part : BodyParts(bodyBars)) add(part.kind, part.bars * kRowsPerBar);
  add(SectionKind::kOutro, outroBars * kRowsPerBar);
  add(SectionKind::kTail, totalRows - row);
  return arrangement;
}

}  // namespace assetgen::music
