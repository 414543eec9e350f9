/*
 * Holds a loaded scene against what the show needs and turns each shortfall into one finished
 * sentence. MainSceneFindings runs the checks of a SceneReport one after another, and each appends
 * to a shared list, so the order of the calls is the order of the lines the reader sees. The scene
 * is only read. Pictures and emitter settings are looked up under the source's data folder, and a
 * map or flare texture that the scene already holds is not probed again.
 */
#include "scene3ds/scene_findings.h"

#include <algorithm>
#include <string>

#include "platform/crt/words.h"
#include "scene3ds/camera_keys.h"
#include "scene3ds/picture_probe.h"
#include "scene3ds/scene.h"

namespace {

// An emitter's settings file holds twelve tokens; the last names the particle texture,
// cut to 15 characters as the engine keeps it.
constexpr size_t kEmitterSettingCount = 12;
constexpr size_t kParticleTextureChars = 15;

// A null name matches no prefix. Searching backwards from position 0 can match only at the start,
// so the rest of the name is not scanned. The comparison is case-sensitive.
bool StartsWith(const char* name, const char* prefix) {
  return name != nullptr && std::string(name).rfind(prefix, 0) == 0;
}

bool HasMeshStartingWith(const Scene& scene, const char* prefix) {
  for (const MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) {
    if (StartsWith(mesh->name, prefix)) return true;
  }
  return false;
}

class SceneReport {
 public:
  SceneReport(const Scene& scene, const SceneSource& source) : scene_(scene), source_(source) {}

  void Cameras() {
    const unsigned count = scene_.cameraCount;
    // The count and the list are both tested, so either one being empty gives the finding that
    // nothing is drawn.
    if (count == 0 || scene_.cameras == nullptr) {
      Add("has no camera: nothing of the scene is drawn");
    } else if (count < kCameraKeyCount) {
      const std::string last = std::to_string(count);
      const std::string lastKey = std::to_string(kCameraKeyCount);
      // Picks singular or plural for the keys left without a camera of their own. With two cameras
      // the text names the keys from 3 to the last one and says they show camera 2; when just one
      // key is left over, it is named alone.
      const std::string keys = count + 1 == kCameraKeyCount
                                   ? "the key " + lastKey + " shows"
                                   : "the keys " + std::to_string(count + 1) + " to " + lastKey + " show";
      Add("has " + last + (count == 1 ? " camera: " : " cameras: ") + keys + " camera " + last + ", as the key " +
          last + " does");
    }
  }

  void Lights() {
    int lights = 0;
    for (const OmniLight* light = scene_.omniLights; light != nullptr; light = light->next) {
      // Flares do not count as lights here, so a scene lit by flares alone is still reported when
      // the ambient colour is black too.
      if (light->isFlare == 0) ++lights;
    }
    for (const SpotLight* light = scene_.spotLights; light != nullptr; light = light->next) ++lights;
    // The mask drops the top byte, so 0xFF000000 counts as black just as 0 does.
    if (lights == 0 && (scene_.ambientColour & 0x00FFFFFFu) == 0) {
      Add("has no light (a flr light gives none) and the ambient colour of Engine.cfg is black: the scene is black");
    }
  }

  void TurntableMeshes() {
    if (!HasMeshStartingWith(scene_, "pl")) Add("has no mesh whose name begins with \"pl\": no record spins");
    if (!HasMeshStartingWith(scene_, "ig"))
      Add("has no mesh whose name begins with \"ig\": no tonearm turns to the tracks");
  }

  void MaterialMaps() {
    for (const Material* material = scene_.materials; material != nullptr; material = material->next) {
      // A built scene holds the maps that loaded; only the others are looked at again.
      if (material->textureFile != nullptr && material->texture == nullptr) {
        // Texture maps are looked for in the scene's texture folder and must be JPEG; the opacity
        // file below gets only the data folder in front and may be of another kind.
        Map(source_.textureFolder + material->textureFile, "texture map", *material, true);
      }
      if (material->hasOpacityMap == 1 && material->opacityFile != nullptr && material->opacityTexture == nullptr) {
        Map(material->opacityFile, "opacity map", *material, false);
      }
    }
  }

  void Flares() {
    bool hasFlare = false;
    for (const OmniLight* light = scene_.omniLights; light != nullptr; light = light->next)
      hasFlare |= light->isFlare == 1;
    // Without a flare the picture is not needed, and a flare texture already present proves that
    // it loaded; in both cases the disk is left alone.
    if (!hasFlare || scene_.flareTexture != nullptr) return;
    const std::string fault = ProbePicture(source_.dataFolder + "point.bmp", false).fault;
    if (!fault.empty())
      findings_.push_back("point.bmp " + fault + ": the flares of " + Name() + " are drawn untextured");
  }

  void Emitters() {
    for (const MeshObject* mesh = scene_.meshes; mesh != nullptr; mesh = mesh->next) {
      // The settings file is named after the mesh, so an emitter without a name has nothing to
      // look up and is passed over.
      if (mesh->isEmitter != 1 || mesh->name == nullptr) continue;
      const std::string settings = std::string(mesh->name) + ".cfg";
      std::string text;
      if (!crt::ReadDataFile((source_.dataFolder + settings).c_str(), text)) {
        findings_.push_back("the emitter mesh " + std::string(mesh->name) + " of " + Name() + " has no settings file " +
                            settings + ": it gives 250 white untextured particles with the default settings");
        // Without settings there is no texture name to probe, so this mesh ends with the one
        // finding.
        continue;
      }
      const std::vector<std::string> tokens = crt::SplitWords(text, kEmitterSettingCount);
      // With fewer than twelve tokens the last one is not the texture name, so nothing is probed
      // and no finding is made.
      if (tokens.size() < kEmitterSettingCount) continue;
      // The probe must use the shortened name: a name of 20 characters is looked up by its first
      // 15.
      const std::string texture = tokens.back().substr(0, kParticleTextureChars);
      const std::string fault = ProbePicture(source_.dataFolder + texture, false).fault;
      if (!fault.empty()) {
        findings_.push_back(texture + ", the particle texture " + settings + " names, " + fault +
                            ": the particles of " + mesh->name + " are drawn untextured");
      }
    }
  }

  // Moves the list out of the report, so it belongs after the last check.
  std::vector<std::string> Take() { return std::move(findings_); }

 private:
  std::string Name() const { return DisplayName(source_.file); }
  void Add(const std::string& text) { findings_.push_back(Name() + " " + text); }

  // Adds a finding only when the probe names a fault; an empty fault means the picture can be
  // used.
  void Map(const std::string& file, const char* kind, const Material& material, bool jpegOnly) {
    const std::string fault = ProbePicture(source_.dataFolder + file, jpegOnly).fault;
    if (fault.empty()) return;
    findings_.push_back(DisplayName(file) + ", the " + kind + " of the material " + material.name + " in " + Name() +
                        ", " + fault +
                        ": the show stops at a message box \"Error!!!!\" and draws the material without it");
  }

  // Both references are borrowed and must outlive the report; MainSceneFindings keeps the report
  // local for that reason.
  const Scene& scene_;
  const SceneSource& source_;
  std::vector<std::string> findings_;
};

}  // namespace

std::string DisplayName(const std::string& dataFileName) {
  std::string name = dataFileName;
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

std::vector<std::string> MainSceneFindings(const Scene& scene, const SceneSource& source) {
  SceneReport report(scene, source);
  report.Cameras();
  report.Lights();
  report.TurntableMeshes();
  report.MaterialMaps();
  report.Flares();
  report.Emitters();
  return report.Take();
}
