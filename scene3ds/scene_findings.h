// What the show will do with a main scene it has loaded, as one line a finding for the
// person who made the content: a scene that draws nothing or stays black, a record or
// tonearm the disk cannot drive, maps and settings files the scene needs and lacks.
// The loading step prints these lines on standard error; the content check reports them.
#pragma once

#include <string>
#include <vector>

struct Scene;

struct SceneSource {
  std::string file;           // the scene's data-file name as the program names it ("!models\Scene.3ds")
  std::string textureFolder;  // the folder of its texture maps ("!models\")
  std::string dataFolder;     // prepended to every data-file name: "" for the working directory, else ending in '/'
};

// The findings on `scene` as the loading step leaves it: read, built and with the
// ambient colour of "Engine.cfg" applied; or read and not built (no device). A map
// whose texture the build made counts as found; any other is looked for again, as
// the program looks files up (crt::ResolveDataPath), and decoded with the program's
// decoders. Empty when the show will use the scene as intended.
std::vector<std::string> MainSceneFindings(const Scene& scene, const SceneSource& source);

// A data-file name as the content guide writes it: '/' for every '\'.
std::string DisplayName(const std::string& dataFileName);
