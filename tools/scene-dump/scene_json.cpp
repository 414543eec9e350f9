/*
 * Turns a loaded scene into one JSON object: the scene's counters and frame range first, then an
 * array for each linked list of records. WriteSceneJson drives it, and List walks each chain,
 * handing every record to the function for its type. Record functions open and close their own
 * object, and send their animation tracks through the Track overloads to TrackJson. The scene is
 * only read: sampling a track works on a copy of its keys. Everything streams straight to the
 * writer, so the order of calls is the order of the output, and each Begin needs its matching End.
 */
#include "tools/scene-dump/scene_json.h"

#include <type_traits>
#include <vector>

namespace {

void Vector(JsonWriter& json, const D3DXVECTOR3& v) {
  json.BeginArray();
  json.Number(v.x);
  json.Number(v.y);
  json.Number(v.z);
  json.EndArray();
}

// Reads exactly count floats from values, so the caller must pass a count that the array really
// holds.
void Floats(JsonWriter& json, const float* values, int count) {
  json.BeginArray();
  for (int i = 0; i < count; ++i) {
    json.Number(values[i]);
  }
  json.EndArray();
}

void Quaternion(JsonWriter& json, const D3DXQUATERNION& q) {
  // The scalar part goes last, so the identity rotation prints as [0, 0, 0, 1].
  const float values[4] = {q.x, q.y, q.z, q.w};
  Floats(json, values, 4);
}

// These overloads let SplineKey and SampledValue write vector and scalar tracks with the same
// code. They must stay above those templates: a function in an unnamed namespace that is declared
// later would not be found when the templates are instantiated.
void Value(JsonWriter& json, const D3DXVECTOR3& v) { Vector(json, v); }
void Value(JsonWriter& json, float v) { json.Number(v); }

template <typename Key>
void SplineKey(JsonWriter& json, const Key& key) {
  json.BeginObject();
  json.Key("frame");
  json.Number(key.frame);
  json.Key("value");
  Value(json, key.value);
  json.Key("tension");
  json.Number(key.tension);
  json.Key("continuity");
  json.Number(key.continuity);
  json.Key("bias");
  json.Number(key.bias);
  json.EndObject();
}

// Overload resolution prefers this non-template function to the template above for a RotationKey,
// whose value is written as "rotation" and without the spline parameters. It has to be declared
// before TrackJson, which would otherwise pick the template.
void SplineKey(JsonWriter& json, const RotationKey& key) {
  json.BeginObject();
  json.Key("frame");
  json.Number(key.frame);
  json.Key("rotation");
  Quaternion(json, key.rotation);
  json.EndObject();
}

// The value a prepared copy of the track yields at frame; null for an empty track.
template <typename Track, typename Out>
void SampledValue(JsonWriter& json, const Track& track, float frame, Out initial) {
  if (track.keys == nullptr || track.keyCount == 0) {
    json.Null();
    return;
  }
  // PrepareTrack gets a copy of the keys because the scene is const and the "keys" array is meant
  // to show them as loaded. The vector owns the copy, and prepared only borrows its pointer.
  std::vector<std::remove_pointer_t<decltype(track.keys)>> keys(track.keys, track.keys + track.keyCount);
  Track prepared;
  prepared.keyCount = track.keyCount;
  prepared.keys = keys.data();
  PrepareTrack(prepared);
  // Starting from initial gives out a defined value even before SampleTrack writes to it.
  Out out = initial;
  SampleTrack(prepared, frame, &out);
  // Drops the borrowed pointer before prepared goes out of scope, since the vector frees that
  // storage itself.
  prepared.keys = nullptr;
  // Value has no overload for quaternions, so the choice must be made at compile time; a plain if
  // would have to compile both branches.
  if constexpr (std::is_same_v<Out, D3DXQUATERNION>) {
    Quaternion(json, out);
  } else {
    Value(json, out);
  }
}

// Writes one track as a named member, so it must be called while the record's object is open. Out
// is the type that a sample yields, and initial supplies both that type and the starting value.
template <typename Track, typename Out>
void TrackJson(JsonWriter& json, const char* name, const Track& track, const SceneJsonOptions& options,
               Out initial) {
  json.Key(name);
  json.BeginObject();
  json.Key("keyCount");
  json.Integer(track.keyCount);
  json.Key("keys");
  // A missing key array prints as null, while one that is present with a keyCount of 0 prints as
  // []. The count above is written as stored in either case.
  if (track.keys == nullptr) {
    json.Null();
  } else {
    json.BeginArray();
    for (uint32_t i = 0; i < track.keyCount; ++i) {
      SplineKey(json, track.keys[i]);
    }
    json.EndArray();
  }
  // Tests whether a frame was given, not its value, so frame 0 is sampled too. Without a frame the
  // member is left out altogether.
  if (options.sampleFrame) {
    json.Key("sampled");
    SampledValue(json, track, *options.sampleFrame, initial);
  }
  json.EndObject();
}

void Track(JsonWriter& json, const char* name, const VectorTrack& track, const SceneJsonOptions& options) {
  TrackJson(json, name, track, options, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}
void Track(JsonWriter& json, const char* name, const ScalarTrack& track, const SceneJsonOptions& options) {
  TrackJson(json, name, track, options, 0.0f);
}
void Track(JsonWriter& json, const char* name, const RotationTrack& track, const SceneJsonOptions& options) {
  // The starting value is the identity rotation, not four zeros, which would be no rotation at
  // all.
  TrackJson(json, name, track, options, D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f));
}

// Adds three members to the mesh object that the caller has already opened. vertexCount bounds
// both vertices and texCoords, so the two arrays run in parallel and entry i of each belongs to
// the same vertex.
void Geometry(JsonWriter& json, const MeshObject& mesh) {
  json.Key("vertices");
  json.BeginArray();
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    Vector(json, mesh.vertices[i]);
  }
  json.EndArray();
  json.Key("texCoords");
  json.BeginArray();
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    Floats(json, mesh.texCoords[i], 2);
  }
  json.EndArray();
  json.Key("faces");
  json.BeginArray();
  for (int32_t i = 0; i < mesh.faceCount; ++i) {
    json.BeginArray();
    for (int corner = 0; corner < 3; ++corner) {
      // Faces lie flat in memory, three indices each, and are grouped here: face 2 takes elements
      // 6, 7 and 8 and prints as one inner array.
      json.Integer(mesh.faces[3 * i + corner]);
    }
    json.EndArray();
  }
  json.EndArray();
}

void Mesh(JsonWriter& json, const MeshObject& mesh, const SceneJsonOptions& options) {
  json.BeginObject();
  json.Key("name");
  json.StringOrNull(mesh.name);
  json.Key("nodeId");
  json.Integer(mesh.nodeId);
  json.Key("parentId");
  json.Integer(mesh.parentId);
  json.Key("isEmitter");
  json.Integer(mesh.isEmitter);
  json.Key("vertexCount");
  json.Integer(mesh.vertexCount);
  json.Key("faceCount");
  json.Integer(mesh.faceCount);
  json.Key("materialName");
  // The mesh refers to its material by name only; a reader of the JSON matches it against "name"
  // in the "materials" array.
  json.StringOrNull(mesh.materialName);
  json.Key("pivot");
  Vector(json, mesh.pivot);
  if (options.geometry) {
    Geometry(json, mesh);
  }
  Track(json, "positionTrack", mesh.positionTrack, options);
  Track(json, "rotationTrack", mesh.rotationTrack, options);
  Track(json, "scaleTrack", mesh.scaleTrack, options);
  json.EndObject();
}

void MaterialJson(JsonWriter& json, const Material& material) {
  json.BeginObject();
  json.Key("name");
  json.StringOrNull(material.name);
  json.Key("textureFile");
  json.StringOrNull(material.textureFile);
  json.Key("opacityFile");
  json.StringOrNull(material.opacityFile);
  json.Key("ambient");
  Floats(json, material.ambient, 3);
  json.Key("diffuse");
  Floats(json, material.diffuse, 3);
  json.Key("specular");
  Floats(json, material.specular, 3);
  json.Key("shininess");
  json.Number(material.shininess);
  json.Key("shininessStrength");
  json.Number(material.shininessStrength);
  json.Key("sphereMap");
  json.Integer(material.sphereMap);
  json.Key("hasOpacityMap");
  json.Integer(material.hasOpacityMap);
  json.Key("isTransparent");
  json.Integer(material.isTransparent);
  json.Key("opacity");
  json.Number(material.opacity);
  json.EndObject();
}

void Omni(JsonWriter& json, const OmniLight& light, const SceneJsonOptions& options) {
  json.BeginObject();
  json.Key("name");
  json.StringOrNull(light.name);
  json.Key("nodeId");
  json.Integer(light.nodeId);
  json.Key("isFlare");
  json.Integer(light.isFlare);
  json.Key("position");
  Vector(json, light.position);
  json.Key("colour");
  // The colour is a vector here and a float array in SpotLight, but both print as an array of
  // three numbers.
  Vector(json, light.colour);
  Track(json, "positionTrack", light.positionTrack, options);
  Track(json, "colourTrack", light.colourTrack, options);
  json.EndObject();
}

void Spot(JsonWriter& json, const SpotLight& light, const SceneJsonOptions& options) {
  json.BeginObject();
  json.Key("name");
  json.StringOrNull(light.name);
  json.Key("nodeId");
  json.Integer(light.nodeId);
  json.Key("position");
  Vector(json, light.position);
  json.Key("target");
  Vector(json, light.target);
  json.Key("hotspot");
  json.Number(light.hotspot);
  json.Key("falloff");
  json.Number(light.falloff);
  json.Key("colour");
  Floats(json, light.colour, 3);
  Track(json, "positionTrack", light.positionTrack, options);
  Track(json, "targetTrack", light.targetTrack, options);
  Track(json, "hotspotTrack", light.hotspotTrack, options);
  Track(json, "falloffTrack", light.falloffTrack, options);
  json.EndObject();
}

void CameraJson(JsonWriter& json, const Camera& camera, const SceneJsonOptions& options) {
  json.BeginObject();
  json.Key("name");
  json.StringOrNull(camera.name);
  json.Key("nodeId");
  json.Integer(camera.nodeId);
  json.Key("position");
  Vector(json, camera.position);
  json.Key("target");
  Vector(json, camera.target);
  json.Key("roll");
  json.Number(camera.roll);
  json.Key("fov");
  json.Number(camera.fov);
  Track(json, "positionTrack", camera.positionTrack, options);
  Track(json, "targetTrack", camera.targetTrack, options);
  Track(json, "rollTrack", camera.rollTrack, options);
  Track(json, "fovTrack", camera.fovTrack, options);
  json.EndObject();
}

// Follows the next pointers until null, so the output keeps the chain's order and a null head
// gives an empty array. The chain must end in null, or the loop would not stop. write has to
// produce exactly one value per record.
template <typename Record, typename Write>
void List(JsonWriter& json, const char* name, const Record* head, Write write) {
  json.Key(name);
  json.BeginArray();
  for (const Record* record = head; record != nullptr; record = record->next) {
    write(*record);
  }
  json.EndArray();
}

}  // namespace

void WriteSceneJson(JsonWriter& json, const Scene& scene, const SceneJsonOptions& options) {
  json.BeginObject();
  json.Key("meshCount");
  // The counts are the scene's own stored fields, not tallies of the lists below, so a difference
  // between a count and its array's length shows up in the output.
  json.Integer(scene.meshCount);
  json.Key("omniLightCount");
  json.Integer(scene.omniLightCount);
  json.Key("cameraCount");
  json.Integer(scene.cameraCount);
  json.Key("emitterCount");
  json.Integer(scene.emitterCount);
  json.Key("startFrame");
  json.Integer(scene.startFrame);
  json.Key("endFrame");
  json.Integer(scene.endFrame);
  if (options.sampleFrame) {
    json.Key("sampleFrame");
    json.Number(*options.sampleFrame);
  }
  // The lambdas capture by reference, which holds because List calls them before it returns and
  // does not keep them.
  List(json, "meshes", scene.meshes, [&](const MeshObject& mesh) { Mesh(json, mesh, options); });
  List(json, "materials", scene.materials, [&](const Material& material) { MaterialJson(json, material); });
  List(json, "omniLights", scene.omniLights, [&](const OmniLight& light) { Omni(json, light, options); });
  List(json, "spotLights", scene.spotLights, [&](const SpotLight& light) { Spot(json, light, options); });
  List(json, "cameras", scene.cameras, [&](const Camera& camera) { CameraJson(json, camera, options); });
  json.EndObject();
  // Finish comes last, once the outermost object is closed, because it ends the document.
  json.Finish();
}
