/*
 * Builds a small scene in memory and changes files in a private copy of the demo data. Scenes and
 * texts are turned into bytes and pass through one Write, with paths taken relative to the copied
 * folder. A change that cannot be made throws, so a test never goes on with a folder it only
 * believes it has changed.
 */
#include "tests/content-check/small_scene.h"

#include <fstream>
#include <stdexcept>

#include "tools/assetgen/scene3ds_writer.h"

namespace contentchecktest {

// The material is referred to by name, so the scene must define one with that name.
assetgen::ObjectDef Box(const std::string& name, const std::string& material) {
  assetgen::ObjectDef object;
  object.name = name;
  object.material = material;
  assetgen::AddBox(object.mesh, assetgen::Frame{}, {10, 10, 2}, 20, assetgen::TiledProjection(100));
  return object;
}

assetgen::SceneDef SmallScene() {
  assetgen::SceneDef scene;
  assetgen::MaterialDef wood;
  wood.name = "WOOD";
  wood.diffuse = {200, 150, 100};
  wood.textureMap = "wood.jpg";
  scene.materials.push_back(wood);
  // Tests reach these meshes by index, so their order matters.
  scene.objects.push_back(Box("platter", "WOOD"));
  scene.objects.push_back(Box("igarm", "WOOD"));
  assetgen::OmniDef lamp;
  lamp.name = "lamp";
  lamp.position = {0, -100, 200};
  scene.omniLights.push_back(lamp);
  // One camera for each of the keys 1 to 6, from y = -300 back to -1800.
  for (int i = 1; i <= 6; ++i) {
    assetgen::CameraDef camera;
    camera.name = "cam" + std::to_string(i);
    camera.positions = {{0, {0, -300.0f * static_cast<float>(i), 200}}};
    camera.targets = {{0, {0, 0, 0}}};
    camera.fovs = {{0, 45}};
    camera.rolls = {{0, 0}};
    scene.cameras.push_back(camera);
  }
  return scene;
}

DemoCopy::DemoCopy(const std::filesystem::path& dir) : dir_(dir) {
  // Existing files are not overwritten: the copy throws if one is in the way.
  std::filesystem::copy(DemoData(), dir_, std::filesystem::copy_options::recursive);
}

void DemoCopy::WriteScene(const std::string& relative, const assetgen::SceneDef& scene) const {
  Write(relative, assetgen::WriteScene3ds(scene));
}

void DemoCopy::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(dir_ / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream failed, so this catches a missing folder too.
  if (!out) throw std::runtime_error("cannot write " + relative);
}

void DemoCopy::WriteText(const std::string& relative, const std::string& text) const {
  Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

void DemoCopy::Remove(const std::string& relative) const {
  // remove returns false for a file that is not there, which would leave a test without its
  // change.
  if (!std::filesystem::remove(dir_ / relative)) throw std::runtime_error("no file " + relative);
}

void DemoCopy::Rename(const std::string& from, const std::string& to) const {
  std::filesystem::rename(dir_ / from, dir_ / to);
}

std::filesystem::path DemoData() { return std::filesystem::path(SCN_BINARY_DIR) / "data"; }

}  // namespace contentchecktest
