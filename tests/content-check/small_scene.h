// A small main scene as the show needs it: a record ("platter"), a tonearm ("igarm"),
// one lamp, six cameras and a textured material whose map the demo data holds. Tests
// take it away piece by piece to make the scenes the content check must report.
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/scene_model.h"

namespace contentchecktest {

assetgen::SceneDef SmallScene();

assetgen::ObjectDef Box(const std::string& name, const std::string& material);

// A copy of the generated demo data in a temporary folder, with helpers to change it.
class DemoCopy {
 public:
  explicit DemoCopy(const std::filesystem::path& dir);
  const std::filesystem::path& dir() const { return dir_; }
  void WriteScene(const std::string& relative, const assetgen::SceneDef& scene) const;
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  void WriteText(const std::string& relative, const std::string& text) const;
  void Remove(const std::string& relative) const;
  void Rename(const std::string& from, const std::string& to) const;

 private:
  std::filesystem::path dir_;
};

// Where the build writes the demo data.
std::filesystem::path DemoData();

}  // namespace contentchecktest
