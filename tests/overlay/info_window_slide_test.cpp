// The info window's slide: the four slide states driven by the open and close
// commands and the millisecond clock, and the window's place at two screen sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3d8/call_trace.h"
#include "tests/overlay/info_window_fixture.h"

namespace {

using info_window_test::InfoWindowTest;

constexpr int32_t kOpen = InfoWindow::kOpen;
constexpr int32_t kClose = InfoWindow::kClose;

std::string StateOf(const InfoWindow& w) {
  std::string state;
  if (w.open != 0) state += "open ";
  if (w.opening != 0) state += "opening ";
  if (w.closing != 0) state += "closing ";
  if (w.closingFromOpening != 0) state += "closingFromOpening ";
  return state.empty() ? "hidden" : state.substr(0, state.size() - 1);
}

struct SlideStep {
  uint32_t ms;      // clock reading of the frame
  int32_t command;  // handed in before the frame's update
  const char* state;
  float y;          // top edge after the update
};

struct SlideCase {
  const char* name;
  std::vector<SlideStep> steps;
};

// Opening from the first frame (k = 0) to rest: 75 ticks between frames.
const std::vector<SlideStep> kOpening = {
    {10000, kOpen, "opening", 768.0f},  // k = 0 on the first frame
    {11250, 0, "opening", 768.0f},      // still the k measured by the first frame
    {12500, 0, "opening", 544.0f},      // k = 0.5
    {13750, 0, "opening", 320.0f},      // k = 1 exactly is not yet the end
    {15000, 0, "open", 320.0f},         // k = 1.5: last slide frame, then at home
    {16000, 0, "open", 320.0f},
};

std::vector<SlideStep> Then(std::vector<SlideStep> first, const std::vector<SlideStep>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// An opening interrupted at y = 544 by a close at 13000: 60 ticks between frames.
const std::vector<SlideStep> kInterrupted = {
    {10000, kOpen, "opening", 768.0f},
    {11250, 0, "opening", 768.0f},
    {12500, 0, "opening", 544.0f},
    {13000, kClose, "closingFromOpening", 544.0f},  // from where the opening had got to
    {14000, 0, "closingFromOpening", 544.0f},
};

const SlideCase kSlideCases[] = {
    {"opens over 150 ticks", kOpening},
    {"closes over 150 ticks",
     Then(kOpening, {{16000, kClose, "closing", 320.0f},
                     {17250, 0, "closing", 320.0f},
                     {18500, 0, "closing", 544.0f},
                     {19750, 0, "closing", 768.0f},
                     {21000, 0, "hidden", 992.0f},  // k = 1.5 on the last frame
                     {22000, 0, "hidden", 992.0f}})},
    {"a close interrupting an opening takes 70 ticks",
     Then(kInterrupted, {{15000, 0, "closingFromOpening", 736.0f},  // k = 60 / 70
                         {16000, 0, "hidden", 928.0f}})},           // k = 120 / 70
    {"an open during a close from opening is lost",
     Then(kInterrupted, {{15000, kOpen, "closingFromOpening", 544.0f},  // its clock restarts
                         {16000, 0, "closingFromOpening", 544.0f},
                         {17000, 0, "closingFromOpening", 736.0f},
                         {18000, 0, "hidden", 928.0f}})},
    {"an open during a close restarts the slide from 768",
     Then(kOpening, {{16000, kClose, "closing", 320.0f},
                     {17250, 0, "closing", 320.0f},
                     {18500, 0, "closing", 544.0f},
                     {19000, kOpen, "opening", 768.0f},
                     {20250, 0, "opening", 768.0f},
                     {21500, 0, "opening", 544.0f}})},
};

class OverlayInfoWindowSlide : public InfoWindowTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(OverlayInfoWindowSlide, StatesAndPlaceFrameByFrame) {
  LoadWindow();
  for (const SlideStep& step : GetParam().steps) {
    Frame(step.ms, step.command);
    const std::string at = std::string(GetParam().name) + ", frame at " + std::to_string(step.ms) + " ms";
    EXPECT_EQ(StateOf(window_), step.state) << at;
    EXPECT_NEAR(window_.y, step.y, 1e-3) << at;
    EXPECT_EQ(window_.command, 0) << at;
    EXPECT_EQ(window_.x, 530.0f) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, OverlayInfoWindowSlide, ::testing::ValuesIn(kSlideCases),
                         d3d8_test::RowName<SlideCase>);

class OverlayInfoWindowPlace : public InfoWindowTest {};

// The window's quad as drawn by the last render.
std::vector<std::pair<float, float>> Corners(const std::array<ScreenVertex, 4>& quad) {
  std::vector<std::pair<float, float>> corners;
  for (const ScreenVertex& v : quad) corners.emplace_back(v.x, v.y);
  return corners;
}

TEST_F(OverlayInfoWindowPlace, At1024x768TheWindowIs412PixelsAndRestsAt530_320) {
  LoadWindow();
  EXPECT_EQ(window_.width, 412.0f);
  EXPECT_EQ(window_.height, 412.0f);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(window_.contentTexture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 412u);
  EXPECT_EQ(desc.Height, 412u);
  EXPECT_EQ(desc.Usage, D3DUSAGE_RENDERTARGET);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);

  Frame(10000, kOpen);
  EXPECT_EQ(Corners(QuadVertices(window_.windowQuad)),
            (std::vector<std::pair<float, float>>{{530, 768}, {942, 768}, {942, 1180}, {530, 1180}}));
  Frame(11250);
  Frame(12500);
  Frame(15000);  // k = 1.5: the last slide frame, then home
  EXPECT_EQ(Corners(QuadVertices(window_.windowQuad)),
            (std::vector<std::pair<float, float>>{{530, 320}, {942, 320}, {942, 732}, {530, 732}}));
}

class OverlayInfoWindowPlace800x600 : public InfoWindowTest {
 protected:
  void SetUp() override { OpenWindow(800, 600); }
};

TEST_F(OverlayInfoWindowPlace800x600, TheSlideStillStartsAt768BelowTheScreen) {
  LoadWindow();
  EXPECT_EQ(window_.width, 321.875f);
  EXPECT_EQ(window_.height, 321.875f);
  EXPECT_EQ(window_.homeX, 414.0625f);
  EXPECT_EQ(window_.homeY, 250.0f);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(window_.contentTexture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 321u);
  EXPECT_EQ(desc.Height, 321u);

  Frame(10000, kOpen);
  EXPECT_EQ(window_.y, 768.0f);
  Frame(11250);
  Frame(12500);  // k = 0.5
  EXPECT_NEAR(window_.y, 509.0f, 1e-3);
  const auto quad = QuadVertices(window_.windowQuad);
  EXPECT_EQ(quad[0].x, 414.0625f);
  EXPECT_NEAR(quad[2].x, 735.9375f, 1e-4);
  EXPECT_NEAR(quad[2].y, 830.875f, 1e-3);
  Frame(13750);
  Frame(15000);
  EXPECT_EQ(window_.y, 250.0f);
  EXPECT_EQ(window_.open, 1);
}

// The frame that ends the opening renders twice (at the slide's last k, then at
// home), and so does the frame of a close command while open (at home, then at the
// close's k = 0). Every other frame of a slide renders once; a hidden window not at
// all.
TEST_F(OverlayInfoWindowPlace, RendersPerFrameAndNothingWhileHidden) {
  LoadWindow();
  auto rendersOf = [&](uint32_t ms, int32_t command) {
    const std::vector<std::string> trace = TraceOf([&] { Frame(ms, command); });
    int clears = 0;
    for (const std::string& line : trace) clears += line.rfind("Clear(", 0) == 0 ? 1 : 0;
    return clears;
  };
  EXPECT_EQ(rendersOf(9000, 0), 0) << "hidden";
  EXPECT_EQ(rendersOf(10000, kOpen), 1);
  EXPECT_EQ(rendersOf(11250, 0), 1);
  EXPECT_EQ(rendersOf(20000, 0), 1);
  EXPECT_EQ(rendersOf(21000, 0), 2) << "end of the opening";
  EXPECT_EQ(rendersOf(22000, 0), 1) << "open";
  EXPECT_EQ(rendersOf(23000, kClose), 2) << "close while open";
  EXPECT_EQ(rendersOf(40000, 0), 1) << "closing";
  EXPECT_EQ(rendersOf(41000, 0), 1) << "end of the close";
  EXPECT_EQ(rendersOf(42000, 0), 0) << "hidden again";
}

}  // namespace
