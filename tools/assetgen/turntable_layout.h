// Where the parts of the record player stand, in millimetres, in the scene file's
// own axes (3D Studio: x right, y away from the viewer, z up). The program swaps y
// and z when it reads the file; nothing here needs to know that.
#pragma once

namespace assetgen::layout {

// Plinth: a walnut box standing on four feet above the table top (z = 0).
inline constexpr float kPlinthLeft = -300, kPlinthRight = 300;
inline constexpr float kPlinthFront = -225, kPlinthBack = 275;
inline constexpr float kFootHeight = 14;
inline constexpr float kPlinthBottom = kFootHeight, kPlinthTop = kFootHeight + 70;
inline constexpr float kDeckInset = 12, kDeckThickness = 4;
inline constexpr float kDeckTop = kPlinthTop + kDeckThickness;

// Platter and record, centred on the spindle.
inline constexpr float kSpindleX = 100, kSpindleY = -25;
inline constexpr float kPlatterRadius = 156;
inline constexpr float kPlatterBottom = kDeckTop + 4, kPlatterTop = kPlatterBottom + 18;
inline constexpr float kRecordRadius = 150, kLabelRadius = 50, kSpindleRadius = 3.6f;
inline constexpr float kRecordThickness = 2;
inline constexpr float kRecordTop = kPlatterTop + kRecordThickness;

// Grooves: track 0 starts at the outer groove, track 9 near the label.
inline constexpr float kOuterGrooveRadius = 128, kInnerGrooveRadius = 64;

// Tonearm yaw per track as the player drives it: 0.19 rad at track 0, falling by
// 0.025 rad per track to -0.035 rad at track 9 (positive yaw turns clockwise seen
// from above, so the stylus moves inward as the yaw falls).
inline constexpr float kYawTrack0 = 0.19f, kYawStep = -0.025f;
// Direction, seen from the spindle, of the line the stylus travels inward along
// (degrees, counter-clockwise from +x): the front-left of the record.
inline constexpr float kStylusLineAngleDeg = -140;

// Heights of the tonearm: the bearing's horizontal axis and the stylus tip.
inline constexpr float kArmHeight = kRecordTop + 22, kStylusTipHeight = kRecordTop + 0.3f;

}  // namespace assetgen::layout
