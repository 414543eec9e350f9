// The scene as JSON, with the records' own field names.
#pragma once

#include <optional>

#include "scene3ds/scene.h"
#include "tools/scene-dump/json_writer.h"

struct SceneJsonOptions {
  bool geometry = false;              // vertices, texture coordinates and faces too
  std::optional<float> sampleFrame;  // each track's prepared value at this frame
};

void WriteSceneJson(JsonWriter& json, const Scene& scene, const SceneJsonOptions& options);
