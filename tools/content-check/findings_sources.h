// The sources of the content check's findings. Each looks at one part of a data
// directory and appends its lines; content_check.cpp runs them in order. A new kind
// of finding is a new source: a function here, its own file, one entry in the list.
#pragma once

#include <string>
#include <vector>

namespace contentcheck {

using Findings = std::vector<std::string>;

// The data directory being checked.
struct CheckedFolder {
  std::string prefix;  // the directory's path ending in '/', prepended to every data-file name

  // The program's data-file name ("!textures\Menu.jpg") inside the directory.
  std::string Path(const std::string& dataFileName) const { return prefix + dataFileName; }
};

// The overlays' pictures and the setup picture: missing, undecodable, of the wrong
// format, or out of proportion with the rectangle they are stretched over.
void CheckPictures(const CheckedFolder& folder, Findings& findings);

// The playlist file's mistakes, and the modules of its tracks (or of the fixed ten):
// missing, not loading, or much shorter or longer than the time the playlist gives.
void CheckModules(const CheckedFolder& folder, Findings& findings);

// "Engine.cfg": missing or short of values.
void CheckPlainFiles(const CheckedFolder& folder, Findings& findings);

// "!models\Scene.3ds" read as the program reads it, then the scene's findings
// (scene3ds/scene_findings.h) with the ambient colour of "Engine.cfg".
void CheckMainScene(const CheckedFolder& folder, Findings& findings);

// "!models\Obj1.3ds": the info window's object.
void CheckObjectScene(const CheckedFolder& folder, Findings& findings);

}  // namespace contentcheck
