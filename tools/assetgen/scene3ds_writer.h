// Writes a SceneDef as a 3D Studio file, chunk by chunk in the order 3D Studio
// writes them: version, editor section (mesh version, materials, master scale,
// ambient light, named objects), then the keyframer (header, segment, current
// time, one node per object, camera and light, targets after their owners).
// Omni light nodes carry their colour track before their position track.
#pragma once

#include "tools/assetgen/image_files.h"
#include "tools/assetgen/scene_model.h"

namespace assetgen {

// Throws std::invalid_argument for names longer than 14 characters, parents that do
// not come before their children, or cameras without keys.
Bytes WriteScene3ds(const SceneDef& scene);

}  // namespace assetgen
