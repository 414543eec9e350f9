// The track menu: the list of the ten tracks in the top-left corner (one picture with
// the names on it, a highlight bar over the current track's row) and the mouse pick
// of a row. Its selection fields are shared with the playback controller
// (player/playback.h), which reads them after the pick pass and writes them on an
// automatic advance and around a track change.
//
// Geometry in back-buffer pixels, from the design scale: the menu picture is a 512 ×
// 512 design-unit square whose top-left corner lies 55 units outside the screen on
// both axes; row i spans 352 × 29 units from (95, 87 + 36 i) units inside it.
#pragma once

#include <cstdint>

#include "overlay/overlay_screen.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
struct InputState;

class TrackMenu {
 public:
  static constexpr int kRowCount = 10;
  static constexpr const char* kMenuFile = "!textures\\Menu.jpg";
  static constexpr const char* kHighlightFile = "!textures\\Selected.jpg";

  // A row's hit rectangle in back-buffer pixels; a point hits it strictly inside.
  struct Row {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
  };

  virtual ~TrackMenu() = default;

  // Sets the files, the geometry for the screen and the row rectangles; selects
  // track 0. `target` and `input` must outlive the menu; the pick pass reads the left
  // button from `input`.
  void SetUp(const OverlayScreen& target, const InputState& input);
  // Makes both textures and both quads; clears changed and enables picks.
  void Load();
  // Draws the highlight bar over the selected row and the menu picture over it
  // (with the blend factors the caller has set), then runs the pick pass: changed is
  // cleared, and while the left button is down and picks are enabled, a pointer
  // strictly inside row i (i < trackCount) makes the selected index the previous one
  // and selects i. Without a pick, a key step picks the next (+1) or previous (−1) row
  // the same way, the last track's next being the first. The key step is taken
  // whether or not picks are enabled: a key pressed during a sweep is ignored.
  void DrawAndPick();

  // --- selection, shared with the playback controller ---
  int32_t selectedIndex = 0;  // the current track, 0..9
  int32_t previousIndex = 0;  // the track current before the last change
  int32_t changed = 0;        // 1: a change of track was asked for in this frame
  int32_t enabled = 0;        // 1: picks are accepted (from the menu's load on)
  int32_t keyStep = 0;        // set by the frame from the player keys for this pick pass
  // The disk's tracks: rows 0 .. trackCount − 1 take a click, the rows past the last
  // take none. Loading sets it from the playlist; 1..kRowCount.
  int32_t trackCount = kRowCount;

  // --- picture and geometry ---
  int32_t xOffset = 0;        // top-left corner of the menu picture: trunc(−55 sx)
  int32_t yOffset = 0;        // trunc(−55 sy)
  int32_t greyLevel = 255;    // brightness of the highlight bar
  Row rows[kRowCount] = {};
  const char* menuFile = nullptr;
  const char* highlightFile = nullptr;
  IDirect3DTexture8* menuTexture = nullptr;       // null when the picture cannot be loaded
  IDirect3DTexture8* highlightTexture = nullptr;  // likewise
  IDirect3DVertexBuffer8* menuQuad = nullptr;
  IDirect3DVertexBuffer8* highlightQuad = nullptr;
  float rowGap = 0.0f;        // 7 sy
  float menuWidth = 0.0f;     // 512 sx
  float menuHeight = 0.0f;    // 512 sy
  float rowX = 0.0f;          // 95 sx + x offset
  float rowY = 0.0f;          // 87 sy + y offset: top of row 0
  float rowWidth = 0.0f;      // 352 sx
  float rowHeight = 0.0f;     // 29 sy
  const OverlayScreen* screen = nullptr;
  const InputState* input = nullptr;

 private:
  float RowPitch() const { return rowGap + rowHeight; }
  void Pick();
  void Select(int32_t row);
};
