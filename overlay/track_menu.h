// The track menu: the list of the ten tracks in the top-left corner. Its selection
// fields are shared with the playback controller (player/playback.h), which reads
// them after the pick pass and writes them on an automatic advance and around a
// track change.
#pragma once

#include <cstdint>

class TrackMenu {
 public:
  virtual ~TrackMenu() = default;

  // Draws the menu and its highlight, then polls a pick of a row by the mouse.
  void DrawAndPick();

  // --- selection, shared with the playback controller ---
  int32_t selectedIndex = 0;  // the current track, 0..9
  int32_t previousIndex = 0;  // the track current before the last change
  int32_t changed = 0;        // 1: a change of track was asked for in this frame
  int32_t enabled = 0;        // 1: picks are accepted (from the menu's load on)
};
