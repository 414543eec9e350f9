// The 3D Studio chunk ids the generator writes.
#pragma once

#include <cstdint>

namespace assetgen::chunk {

// The file format fixes these ids: with another value, readers would skip or misread the chunk.
// kMain is the outermost chunk.
inline constexpr uint16_t kMain = 0x4D4D, kVersion = 0x0002;
// Value chunks that sit inside others, such as a colour within kMatDiffuse.
inline constexpr uint16_t kColorF = 0x0010, kColor24 = 0x0011, kLinColor24 = 0x0012, kPercent = 0x0030;
inline constexpr uint16_t kEditor = 0x3D3D, kMeshVersion = 0x3D3E, kMasterScale = 0x0100, kAmbientLight = 0x2100;
// A named object wraps a mesh, light or camera. kFaceMaterial and kSmoothing belong inside kFaces,
// not directly in kTriMesh.
inline constexpr uint16_t kNamedObject = 0x4000, kTriMesh = 0x4100, kVertices = 0x4110, kFaces = 0x4120;
inline constexpr uint16_t kFaceMaterial = 0x4130, kMapping = 0x4140, kSmoothing = 0x4150, kLocalAxes = 0x4160;
// A spotlight is a kLight with a kSpotLight inside; without that it is an omni light.
inline constexpr uint16_t kLight = 0x4600, kSpotLight = 0x4610, kSpotRoll = 0x4656;
inline constexpr uint16_t kInnerRange = 0x4659, kOuterRange = 0x465A, kMultiplier = 0x465B;
inline constexpr uint16_t kCamera = 0x4700, kCameraRanges = 0x4720;
inline constexpr uint16_t kMaterial = 0xAFFF, kMatName = 0xA000, kMatAmbient = 0xA010, kMatDiffuse = 0xA020;
inline constexpr uint16_t kMatSpecular = 0xA030, kMatShininess = 0xA040, kMatShininessStrength = 0xA041;
inline constexpr uint16_t kMatTransparency = 0xA050, kMatTwoSided = 0xA081, kMatSphereFlag = 0xA085;
inline constexpr uint16_t kMatShading = 0xA100, kMatTexture = 0xA200, kMatOpacity = 0xA210, kMatMapName = 0xA300;
inline constexpr uint16_t kKeyframer = 0xB000, kKfHeader = 0xB00A, kKfSegment = 0xB008, kKfCurrentTime = 0xB009;
// A camera or spotlight takes two nodes, one for itself and one for its target.
inline constexpr uint16_t kMeshNode = 0xB002, kCameraNode = 0xB003, kCameraTargetNode = 0xB004;
inline constexpr uint16_t kOmniNode = 0xB005, kSpotTargetNode = 0xB006, kSpotNode = 0xB007;
// Nodes name their object in kNodeHeader, which ties the animation to the editor's objects.
inline constexpr uint16_t kNodeHeader = 0xB010, kPivot = 0xB013, kNodeId = 0xB030;
inline constexpr uint16_t kPositionTrack = 0xB020, kRotationTrack = 0xB021, kScaleTrack = 0xB022;
inline constexpr uint16_t kFovTrack = 0xB023, kRollTrack = 0xB024, kColourTrack = 0xB025;
inline constexpr uint16_t kHotspotTrack = 0xB027, kFalloffTrack = 0xB028;

}  // namespace assetgen::chunk
