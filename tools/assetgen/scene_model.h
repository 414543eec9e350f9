// A 3D Studio scene described in memory: materials, mesh objects with their place
// in the hierarchy, omni and spot lights, cameras, and their key tracks. The 3DS
// writer turns it into a file; every spatial value is in the file's axes (z up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/mesh.h"

namespace assetgen {

struct RgbByte {
  uint8_t r = 0, g = 0, b = 0;
};

struct MaterialDef {
  std::string name;  // at most 14 characters
  RgbByte ambient, diffuse, specular;
  int shininess = 0;          // percent
  int shininessStrength = 0;  // percent
  int transparency = 0;       // percent; opacity = 1 - transparency
  std::string textureMap;     // 8.3 file name under "!models\", or empty
  std::string opacityMap;     // 8.3 BMP file name in the data folder, or empty
  bool sphereMap = false;     // written as the 0xA085 flag chunk
  bool twoSided = false;
};

template <typename T>
struct Key {
  int frame = 0;
  T value{};
};

// A mesh object. Its vertices are in world coordinates; `pivot` is the world point
// it turns about. Its position is its pivot, relative to its parent's pivot.
struct ObjectDef {
  std::string name;  // at most 14 characters
  Mesh mesh;
  std::string material;
  Vec3 pivot;
  int parent = -1;  // index into SceneDef::objects; parents come first
};

struct OmniDef {
  std::string name;
  Vec3 position;
  Vec3 colour{1, 1, 1};            // r, g, b in 0..1
  std::vector<Key<Vec3>> colours;  // empty: the one colour above
};

struct SpotDef {
  std::string name;
  Vec3 position, target;
  Vec3 colour{1, 1, 1};
  float hotspot = 30, falloff = 40;  // degrees
  std::vector<Key<Vec3>> positions, targets;
  std::vector<Key<float>> hotspots, falloffs;
};

struct CameraDef {
  std::string name;
  std::vector<Key<Vec3>> positions, targets;  // at least one key each
  std::vector<Key<float>> fovs, rolls;        // degrees
};

struct SceneDef {
  std::vector<MaterialDef> materials;
  std::vector<ObjectDef> objects;
  std::vector<OmniDef> omniLights;
  std::vector<SpotDef> spotLights;
  std::vector<CameraDef> cameras;
  int endFrame = 100;
};

}  // namespace assetgen
