/*
 * Reduces one 3DS file to comparable totals by three routes: this reader, lib3ds and assimp. Each
 * route loads the file, walks the resulting lists or arrays into a SceneCounts, and gives nullopt
 * when loading fails. Mesh-node keys from all three go through AddMeshNode, so the rule for which
 * nodes count as animated is the same everywhere. Camera and light keys come only from the first
 * two.
 */
#include "tests/scene3ds/reference_counts.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <lib3ds/camera.h>
#include <lib3ds/file.h>
#include <lib3ds/light.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include "tests/scene3ds/read_helper.h"

std::ostream& operator<<(std::ostream& out, const SceneCounts& c) {
  return out << "meshes " << c.meshes << ", vertices " << c.vertices << ", faces " << c.faces << ", materials "
             << c.materials << ", cameras " << c.cameras << ", lights " << c.lights << ", keys pos/rot/scale "
             << c.positionKeys << "/" << c.rotationKeys << "/" << c.scaleKeys << ", camera keys " << c.cameraKeys
             << ", light keys " << c.lightKeys;
}

namespace {

// A null key array counts as no keys, whatever keyCount says.
template <typename Track>
int Keys(const Track& track) {
  return track.keys != nullptr ? static_cast<int>(track.keyCount) : 0;
}

template <typename Key>
int ListKeys(const Key* key) {
  int count = 0;
  for (; key != nullptr; key = key->next) {
    ++count;
  }
  return count;
}

// Takes the three key counts of one node together, because a single track with two or more keys
// puts all three into the animated totals. With 2, 1 and 1 keys the animated totals grow by 2, 1
// and 1; with 1, 1 and 1 they stay as they are.
void AddMeshNode(SceneCounts& c, int position, int rotation, int scale) {
  c.positionKeys += position;
  c.rotationKeys += rotation;
  c.scaleKeys += scale;
  if (position > 1 || rotation > 1 || scale > 1) {
    c.animatedPositionKeys += position;
    c.animatedRotationKeys += rotation;
    c.animatedScaleKeys += scale;
  }
}

// Visits siblings in the loop and children by recursion, adding to the same totals. The node data
// is a union, so only the member matching the type may be read.
void CountLib3dsNodes(const Lib3dsNode* node, SceneCounts& c) {
  for (; node != nullptr; node = node->next) {
    switch (node->type) {
      case LIB3DS_OBJECT_NODE:
        AddMeshNode(c, ListKeys(node->data.object.pos_track.keyL), ListKeys(node->data.object.rot_track.keyL),
                    ListKeys(node->data.object.scl_track.keyL));
        break;
      case LIB3DS_CAMERA_NODE:
        c.cameraKeys += ListKeys(node->data.camera.pos_track.keyL) + ListKeys(node->data.camera.fov_track.keyL) +
                        ListKeys(node->data.camera.roll_track.keyL);
        break;
      // Target nodes are separate in lib3ds, while this reader keeps the target track on the
      // camera; adding them to cameraKeys makes the totals comparable.
      case LIB3DS_TARGET_NODE:
        c.cameraKeys += ListKeys(node->data.target.pos_track.keyL);
        break;
      case LIB3DS_LIGHT_NODE:
        c.lightKeys += ListKeys(node->data.light.pos_track.keyL) + ListKeys(node->data.light.col_track.keyL) +
                       ListKeys(node->data.light.hotspot_track.keyL) + ListKeys(node->data.light.falloff_track.keyL);
        break;
      case LIB3DS_SPOT_NODE:
        c.lightKeys += ListKeys(node->data.spot.pos_track.keyL);
        break;
      default:
        break;
    }
    CountLib3dsNodes(node->childs, c);
  }
}

}  // namespace

std::optional<SceneCounts> OwnCounts(const std::string& path) {
  const std::string text = FileText(path);
  // read owns the scene, whose records are released when it goes out of scope, so only plain
  // numbers leave this function.
  const auto read = ReadBytes(std::vector<uint8_t>(text.begin(), text.end()));
  if (read == nullptr || !read->fatal.empty()) {
    return std::nullopt;
  }
  const Scene& scene = read->scene;
  SceneCounts c;
  c.meshes = scene.meshCount;
  for (const MeshObject* mesh : Records(scene.meshes)) {
    c.vertices += mesh->vertexCount;
    c.faces += mesh->faceCount;
    // Each mesh record carries its own tracks and stands for one node here.
    AddMeshNode(c, Keys(mesh->positionTrack), Keys(mesh->rotationTrack), Keys(mesh->scaleTrack));
  }
  c.materials = static_cast<int>(Records(scene.materials).size());
  c.cameras = scene.cameraCount;
  for (const Camera* camera : Records(scene.cameras)) {
    c.cameraKeys += Keys(camera->positionTrack) + Keys(camera->fovTrack) + Keys(camera->rollTrack) +
                    Keys(camera->targetTrack);
  }
  for (const OmniLight* light : Records(scene.omniLights)) {
    ++c.lights;
    c.lightKeys += Keys(light->positionTrack) + Keys(light->colourTrack);
  }
  for (const SpotLight* light : Records(scene.spotLights)) {
    ++c.lights;
    c.lightKeys += Keys(light->positionTrack) + Keys(light->targetTrack) + Keys(light->hotspotTrack) +
                   Keys(light->falloffTrack);
  }
  return c;
}

std::optional<SceneCounts> Lib3dsCounts(const std::string& path) {
  Lib3dsFile* file = lib3ds_file_load(path.c_str());
  if (file == nullptr) {
    return std::nullopt;
  }
  SceneCounts c;
  for (const Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) {
    ++c.meshes;
    c.vertices += static_cast<int>(mesh->points);
    c.faces += static_cast<int>(mesh->faces);
  }
  for (const Lib3dsMaterial* m = file->materials; m != nullptr; m = m->next) {
    ++c.materials;
  }
  for (const Lib3dsCamera* camera = file->cameras; camera != nullptr; camera = camera->next) {
    ++c.cameras;
  }
  for (const Lib3dsLight* light = file->lights; light != nullptr; light = light->next) {
    ++c.lights;
  }
  CountLib3dsNodes(file->nodes, c);
  // The totals are copied integers, so the file can be freed before they are returned.
  lib3ds_file_free(file);
  return c;
}

std::optional<SceneCounts> AssimpCounts(const std::string& path) {
  // The importer owns the returned scene and frees it when this function ends.
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, 0);
  if (scene == nullptr) {
    return std::nullopt;
  }
  SceneCounts c;
  c.meshes = static_cast<int>(scene->mNumMeshes);
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    c.vertices += static_cast<int>(scene->mMeshes[i]->mNumVertices);
    c.faces += static_cast<int>(scene->mMeshes[i]->mNumFaces);
  }
  c.materials = static_cast<int>(scene->mNumMaterials);
  c.cameras = static_cast<int>(scene->mNumCameras);
  c.lights = static_cast<int>(scene->mNumLights);
  for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
    const aiAnimation* animation = scene->mAnimations[a];
    for (unsigned i = 0; i < animation->mNumChannels; ++i) {
      const aiNodeAnim* channel = animation->mChannels[i];
      // Channels refer to nodes by name. Those whose node holds no mesh, such as a camera or
      // light, are skipped, so their keys stay out of the mesh-node totals.
      const aiNode* node = scene->mRootNode->FindNode(channel->mNodeName);
      if (node == nullptr || node->mNumMeshes == 0) {
        continue;
      }
      AddMeshNode(c, static_cast<int>(channel->mNumPositionKeys), static_cast<int>(channel->mNumRotationKeys),
                  static_cast<int>(channel->mNumScalingKeys));
    }
  }
  return c;
}
