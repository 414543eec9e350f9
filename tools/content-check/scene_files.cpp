// The two scenes, read with the program's scene reader (its log goes nowhere: the
// check writes nothing into the data directory).
#include <string>

#include "player/engine_settings.h"
#include "scene3ds/picture_probe.h"
#include "scene3ds/scene3ds.h"
#include "scene3ds/scene_findings.h"
#include "tools/content-check/findings_sources.h"

namespace contentcheck {
namespace {

constexpr const char* kMainSceneFile = "!models\\Scene.3ds";
constexpr const char* kObjectSceneFile = "!models\\Obj1.3ds";
constexpr const char* kSceneTextureFolder = "!models\\";

// A scene read from the folder, released when it goes.
class ReadScene {
 public:
  // Leaves one of three states: no fault, a fault the show survives, or a fault that ends the
  // program (ends_ set). The file is looked for first so that a missing one is told apart from an
  // unreadable one.
  ReadScene(const CheckedFolder& folder, const char* file) : name_(DisplayName(file)) {
    const std::string path = folder.Path(file);
    if (!DataFileExists(path)) {
      fault_ = "is missing";
      return;
    }
    const char* fatal = nullptr;
    if (TryLoadScene3ds(path.c_str(), &scene_, "/dev/null", fatal) == 0) {
      fault_ = "cannot be read";
    } else if (fatal != nullptr) {
      // Trailing blanks and line ends go, since the message is put in quotes within a one-line
      // finding.
      std::string message = fatal;
      while (!message.empty() && (message.back() == ' ' || message.back() == '\n')) message.pop_back();
      fault_ = "is not a scene file as the reader needs it: the program ends at start-up with \"" + message + "\"";
      ends_ = true;
    }
  }
  // Runs after every outcome, also when the constructor returned before loading anything.
  ~ReadScene() { FreeScene3ds(&scene_); }
  // The destructor frees the scene, so one object has to be its sole owner.
  ReadScene(const ReadScene&) = delete;
  ReadScene& operator=(const ReadScene&) = delete;

  // The finding for a file that gives no scene, "" when the scene was read.
  std::string Fault(const std::string& instead) const {
    if (fault_.empty()) return {};
    // `instead` tells what the show does without the scene, so it is dropped when the program
    // would not get that far.
    return name_ + " " + fault_ + (ends_ ? "" : ": " + instead);
  }
  Scene& scene() { return scene_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  Scene scene_;
  std::string fault_;
  bool ends_ = false;
};

}  // namespace

void CheckMainScene(const CheckedFolder& folder, Findings& findings) {
  ReadScene read(folder, kMainSceneFile);
  const std::string fault = read.Fault("nothing of the scene is drawn");
  if (!fault.empty()) {
    findings.push_back(fault);
    return;
  }
  EngineSettings settings;
  // The count is ignored because CheckPlainFiles already reports a missing or short file. The
  // values must be in the scene before MainSceneFindings judges it.
  ReadEngineSettings(settings, folder.prefix);
  ApplyEngineSettings(settings, read.scene());
  for (std::string& finding : MainSceneFindings(read.scene(), {kMainSceneFile, kSceneTextureFolder, folder.prefix})) {
    findings.push_back(std::move(finding));
  }
}

void CheckObjectScene(const CheckedFolder& folder, Findings& findings) {
  ReadScene read(folder, kObjectSceneFile);
  const std::string fault = read.Fault("the info window shows no object");
  if (!fault.empty()) {
    findings.push_back(fault);
  } else if (read.scene().meshes == nullptr) {
    findings.push_back(read.name() + " has no mesh: the info window shows no object");
  }
}

}  // namespace contentcheck
