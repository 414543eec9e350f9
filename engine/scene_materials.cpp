/*
 * Picks the material a mesh is drawn with and converts scene materials into Direct3D ones, using a
 * white, opaque default for a mesh that has none.
 */
#include <cstring>

#include "engine/mesh_geometry.h"
#include "scene3ds/scene.h"

namespace {

constexpr float kAmbientScale = 0.4f;
constexpr float kSpecularScale = 2.5f;

const Material kDefaultMaterial = [] {
  Material material;
  material.diffuse[0] = material.diffuse[1] = material.diffuse[2] = 1.0f;
  material.opacity = 1.0f;
  return material;
}();

}  // namespace

Material* FindMaterial(const Scene& scene, const char* name) {
  if (name == nullptr) return nullptr;
  // Starting from the list head makes the first material the fallback for an unknown name, so only
  // a null name or an empty list gives null. The scan goes on after a match, so the last of
  // several equal names wins.
  Material* found = scene.materials;
  for (Material* material = scene.materials; material != nullptr; material = material->next) {
    if (material->name != nullptr && std::strcmp(material->name, name) == 0) found = material;
  }
  return found;
}

const Material& DrawnMaterial(const MeshObject& mesh) {
  return mesh.material != nullptr ? *mesh.material : kDefaultMaterial;
}

D3DMATERIAL8 MakeDeviceMaterial(const Material& m) {
  const float alpha = m.opacity;
  // A strength of 0.4 gives a factor of 1, which leaves the specular colour unscaled.
  const float specular = kSpecularScale * m.shininessStrength;
  D3DMATERIAL8 device{};
  device.Diffuse = {m.diffuse[0], m.diffuse[1], m.diffuse[2], alpha};
  device.Ambient = {kAmbientScale * m.ambient[0], kAmbientScale * m.ambient[1], kAmbientScale * m.ambient[2], alpha};
  device.Specular = {specular * m.specular[0], specular * m.specular[1], specular * m.specular[2], alpha};
  device.Emissive = {0.0f, 0.0f, 0.0f, 0.0f};
  device.Power = m.shininess;
  return device;
}
