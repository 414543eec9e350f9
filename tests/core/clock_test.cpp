/*
 * Checks the conversion of milliseconds to ticks, 60 to the second, and the two clocks built on
 * it. The clocks read their time from the current host, which the fixture sets to one whose time
 * moves only when a test moves it.
 */
#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/host/offline_host.h"

namespace {

TEST(CoreClock, TickConversion) {
  const struct { uint32_t ms; float ticks; } rows[] = {
      {0, 0.0f}, {1000, 60.0f}, {1, 0.06f}, {16, 0.96f}, {5000, 300.0f}, {1500, 90.0f}};
  for (const auto& row : rows) EXPECT_FLOAT_EQ(TicksFromMilliseconds(row.ms), row.ticks) << row.ms << " ms";
  // 1001 ms is the first whole millisecond count past 60 ticks.
  EXPECT_GT(TicksFromMilliseconds(1001), 60.0f);
}

class CoreClockHost : public ::testing::Test {
 protected:
  void SetUp() override { host::SetCurrentHost(&host_); }
  // Unset before host_ is destroyed, so no pointer to it stays behind.
  void TearDown() override { host::SetCurrentHost(nullptr); }
  host::OfflineHost host_;
};

TEST_F(CoreClockHost, StopwatchAcrossTheTimerWrap) {
  // 16 ms before the 32-bit counter wraps; 16 more follow, and unsigned subtraction still gives
  // 32.
  host_.SetMilliseconds(0xFFFFFFF0u);
  Stopwatch watch;
  watch.Start();
  EXPECT_EQ(watch.elapsedTicks, 0.0f);
  host_.SetMilliseconds(0x10u);  // 32 ms later, after the wrap
  watch.Update();
  EXPECT_FLOAT_EQ(watch.elapsedTicks, TicksFromMilliseconds(32));
  EXPECT_EQ(watch.now - watch.start, 32u);
}

TEST_F(CoreClockHost, StopwatchStartKeepsNowAndUpdateBeforeStartMeasuresFromZero) {
  host_.SetMilliseconds(2000);
  Stopwatch watch;
  watch.Update();  // never started: start is 0
  EXPECT_FLOAT_EQ(watch.elapsedTicks, 120.0f);
  host_.Advance(500);
  watch.Start();
  EXPECT_EQ(watch.now, 2000u);  // left from the Update
  EXPECT_EQ(watch.start, 2500u);
}

TEST_F(CoreClockHost, FrameClockIsZeroUntilItsFirstUpdate) {
  host_.SetMilliseconds(123456);
  FrameClock clock;
  clock.Start();
  host_.Advance(5000);
  EXPECT_EQ(clock.ticks, 0.0f);
  clock.Update();
  // Measured from Start, not from zero: 5000 ms x 0.06 = 300.
  EXPECT_FLOAT_EQ(clock.ticks, 300.0f);
}

}  // namespace
