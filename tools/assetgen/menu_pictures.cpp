#include "tools/assetgen/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/motifs.h"
#include "tools/assetgen/track_titles.h"

namespace assetgen {

namespace {

constexpr float kTitleX = kMenuRowLeft + 44;
constexpr float kLengthX = kMenuRowRight - 10;  // right edge of the length
constexpr float kTitleGap = 8;                  // between a title and the length column

GlowTextStyle TitleStyle() {
  GlowTextStyle style;
  style.text = {FontFace::kSansBold, 17, 0.4f, 1.0f};
  style.fill = SolidPaint(FromHex(0xFFFFFF));
  return style;
}

GlowTextStyle LengthStyle() {
  GlowTextStyle style;
  style.text = {FontFace::kSansBold, 15, 0.3f, 1.0f};
  style.fill = SolidPaint(FromHex(0xF2F0FF));
  style.align = Align::kRight;
  return style;
}

void DrawRow(Image& image, int index, const MenuTrack& track) {
  const float left = kMenuRowLeft;
  const float right = kMenuRowRight;
  const float top = static_cast<float>(kMenuRowTop + kMenuRowPitch * index);
  const float bottom = top + kMenuRowHeight;
  // The picture is added onto the scene, so anything but the text itself only
  // lightens what lies behind and takes contrast away: the rows stand on black,
  // with a thin rule under each.
  FillShape(image, RoundRectSdf(left + 1, bottom - 2, right - 1, bottom - 1, 0.5f),
            LinearPaint({left, 0}, FromHex(0x2A2648), {right, 0}, FromHex(0x000000)));
  char number[8];
  std::snprintf(number, sizeof number, "%02d", index + 1);
  char length[16];
  std::snprintf(length, sizeof length, "%d:%02d", track.minutes, track.seconds);
  const float baseline = top + 20.5f;
  GlowTextStyle numberStyle;
  numberStyle.text = {FontFace::kMonoBold, 15, 0, 1.0f};
  numberStyle.fill = SolidPaint(FromHex(0xFFC27A));
  DrawGlowText(image, number, left + 10, baseline, numberStyle);
  DrawGlowText(image, FitMenuTitle(track.title), kTitleX, baseline, TitleStyle());
  DrawGlowText(image, length, kLengthX, baseline, LengthStyle());
}

}  // namespace

std::vector<MenuTrack> DemoMenuTracks() {
  std::vector<MenuTrack> tracks;
  for (const TrackTitle& track : kTrackTitles) tracks.push_back({track.title, track.minutes, track.seconds});
  return tracks;
}

float MenuTitleLimit() {
  // The widest length the playlist allows, so every row's titles end at one place.
  return kLengthX - Font::Get(LengthStyle().text.face).Measure("99:59", LengthStyle().text) - kTitleGap;
}

std::string FitMenuTitle(const std::string& title) {
  return FitWithEllipsis(title, TitleStyle().text, MenuTitleLimit() - kTitleX);
}

Image MenuPicture(const std::vector<MenuTrack>& tracks) {
  Image image(512, 512, {0, 0, 0, 1});
  const float left = kMenuRowLeft;
  const float right = kMenuRowRight;
  // Header in the strip between the screen's top edge (picture y 55) and row 0.
  GlowTextStyle header;
  header.text = {FontFace::kSansBold, 13, 3.0f, 1.0f};
  header.fill = SolidPaint(FromHex(0xFFB347));
  header.glow = FromHex(0xFF7A18, 0.6f);
  header.glowRadius = 3;
  DrawGlowText(image, "TRACKLIST", left + 4, 78, header);
  FillShape(image, RoundRectSdf(left + 96, 72, right, 73.5f, 0.7f),
            LinearPaint({left + 96, 72}, FromHex(0x7A4A10), {right, 72}, {0, 0, 0, 1}));
  const int rows = std::min(static_cast<int>(tracks.size()), kMenuRowCount);
  for (int i = 0; i < rows; ++i) DrawRow(image, i, tracks[static_cast<size_t>(i)]);
  GlowTextStyle footer;
  footer.text = {FontFace::kSerifItalic, 13, 0.5f, 1.0f};
  footer.fill = SolidPaint(FromHex(0xB8B2E0));
  const float footerY = static_cast<float>(kMenuRowTop + kMenuRowPitch * kMenuRowCount) + 12.0f;
  DrawGlowText(image, "click a title to drop the needle", left + 6, footerY, footer);
  return image;
}

Image HighlightPicture() {
  Image image(352, 29, {0, 0, 0, 1});
  FillAll(image, [](float x, float y) {
    // Bright at the left where the number sits, fading to the right; brighter edges.
    const float along = 1.0f - x / 352.0f;
    const float across = std::abs(y - 14.5f) / 14.5f;
    const float edge = across > 0.82f ? 0.55f : 0.0f;
    const float k = (0.18f + 0.42f * along * along) * (1.0f - 0.45f * across) + edge * (0.3f + 0.7f * along);
    return Color{0.95f * k, 0.45f * k, 0.08f * k, 1.0f};
  });
  return image;
}

}  // namespace assetgen
