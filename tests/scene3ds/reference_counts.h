// What this reader, lib3ds and assimp's 3DS importer each make of one file, as
// counts that can be compared.
#pragma once

#include <optional>
#include <ostream>
#include <string>

struct SceneCounts {
  int meshes = 0;     // editor triangle meshes
  int vertices = 0;
  int faces = 0;
  int materials = 0;
  int cameras = 0;
  int lights = 0;     // omni and spot
  int positionKeys = 0;  // of mesh nodes
  int rotationKeys = 0;
  int scaleKeys = 0;
  // The same, over the mesh nodes that move: nodes with a track of two or more keys.
  int animatedPositionKeys = 0;
  int animatedRotationKeys = 0;
  int animatedScaleKeys = 0;
  int cameraKeys = 0;  // camera position, field of view, roll and target position
  int lightKeys = 0;   // light position, colour, hotspot, falloff and target position
};

std::ostream& operator<<(std::ostream& out, const SceneCounts& counts);

// Counts of the file read by this reader; nullopt when the read ends the program.
std::optional<SceneCounts> OwnCounts(const std::string& path);
// Counts from lib3ds 1.3; nullopt when it cannot read the file.
std::optional<SceneCounts> Lib3dsCounts(const std::string& path);
// Counts from assimp's 3DS importer without post-processing; nullopt when it fails.
// assimp gives animation channels only to nodes that move and none for fov, roll,
// colour, hotspot and falloff: its position, rotation and scale key counts are those
// of the channels whose node holds a mesh, and it has no camera or light key counts.
std::optional<SceneCounts> AssimpCounts(const std::string& path);
