// How the frames of a capture are split between the processes that draw them.
#include <gtest/gtest.h>

#include "tools/capture/capture_shares.h"

namespace {

using capture::FirstFrameAtOrAfter;
using capture::PlanShares;
using capture::ShareRequest;
using capture::TickOfFrame;

// One expected share: it runs from `first` up to but not including `end`, and carries the ticks
// whose pictures it takes. An `end` of 0 marks the last share, which has no upper limit.
struct Expected {
  uint64_t first;
  uint64_t end;
  std::vector<float> ticks;
};

TEST(CaptureShares, SplitTheFramesToDrawEvenly) {
  struct Row {
    const char* what;
    ShareRequest request;
    std::vector<Expected> shares;
  };
  // Ten frames over three jobs split as 4, 3 and 3. Only frames to be drawn count: four frames
  // plus the tick at 400 make five, enough for five shares, while two equal ticks need one frame
  // and so one share. With a video, tick 9 means drawing frames 0 to 9, split 5 and 5.
  const Row rows[] = {
      {"one job: everything in one share", {10, {}, 60, false, 1}, {{0, 0, {}}}},
      {"frames split evenly", {12, {}, 60, false, 3}, {{0, 4, {}}, {4, 8, {}}, {8, 0, {}}}},
      {"the shares before the last take the larger parts", {10, {}, 60, true, 3}, {{0, 4, {}}, {4, 7, {}}, {7, 0, {}}}},
      {"no more shares than frames", {2, {}, 60, false, 5}, {{0, 1, {}}, {1, 0, {}}}},
      // Ticks 0, 100 and 1000 are frames 0, 100 and 1000 at 60 fps.
      {"ticks alone: one picture each",
       {0, {1000.0f, 0.0f, 100.0f}, 60, false, 3},
       {{0, 1, {0.0f}}, {1, 101, {100.0f}}, {101, 0, {1000.0f}}}},
      {"ticks alone, fewer shares than jobs", {0, {50.0f, 50.0f}, 60, false, 4}, {{0, 0, {50.0f, 50.0f}}}},
      {"frames and a later tick: the tick's frame counts once",
       {4, {400.0f}, 60, false, 5},
       {{0, 1, {}}, {1, 2, {}}, {2, 3, {}}, {3, 4, {}}, {4, 0, {400.0f}}}},
      {"a video draws every frame up to its last tick",
       {0, {9.0f}, 60, true, 2},
       {{0, 5, {}}, {5, 0, {9.0f}}}},
      {"ticks inside the frames go with the frames' shares",
       {10, {2.0f, 7.0f}, 60, false, 2},
       {{0, 5, {2.0f}}, {5, 0, {7.0f}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<capture::Share> shares = PlanShares(row.request);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(shares.size(), row.shares.size());
    for (size_t i = 0; i < shares.size(); ++i) {
      EXPECT_EQ(shares[i].first, row.shares[i].first) << "share " << i;
      EXPECT_EQ(shares[i].end, row.shares[i].end) << "share " << i;
      EXPECT_EQ(shares[i].ticks, row.shares[i].ticks) << "share " << i;
    }
  }
}

TEST(CaptureShares, EveryTickPictureFallsInTheShareHoldingItsFrame) {
  // At 24 fps the ticks fall between frames: 1000/24 ms per frame, 0.06 ticks per ms.
  ShareRequest request{300, {}, 24, false, 7};
  // A frame lasts 2.5 ticks here, so the 300 frames cover 750 ticks and the last few ticks land
  // beyond them, which tests the open end of the last share.
  for (float tick = 0.0f; tick < 800.0f; tick += 13.7f) request.ticks.push_back(tick);
  const std::vector<capture::Share> shares = PlanShares(request);
  ASSERT_EQ(shares.size(), 7u);
  size_t ticks = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    // Strictly rising starts mean that no share is empty; the last one has no successor, so it is
    // compared with the largest value.
    EXPECT_LT(shares[i].first, i + 1 < shares.size() ? shares[i + 1].first : UINT64_MAX);
    if (i + 1 < shares.size()) {
      EXPECT_EQ(shares[i].end, shares[i + 1].first);
    }
    for (const float tick : shares[i].ticks) {
      const uint64_t frame = FirstFrameAtOrAfter(tick, 24);
      // The frame must be the earliest one not before the tick: 13.7 belongs to frame 6 at tick
      // 15, as frame 5 is at 12.5.
      EXPECT_GE(TickOfFrame(frame, 24), tick);
      if (frame > 0) {
        EXPECT_LT(TickOfFrame(frame - 1, 24), tick);
      }
      EXPECT_GE(frame, shares[i].first) << "tick " << tick;
      if (shares[i].end != 0) {
        EXPECT_LT(frame, shares[i].end) << "tick " << tick;
      }
    }
    ticks += shares[i].ticks.size();
  }
  // Together with the range checks, the total shows that no tick was dropped or handed out twice.
  EXPECT_EQ(ticks, request.ticks.size());
}

}  // namespace
