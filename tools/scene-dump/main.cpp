// scene-dump FILE.3ds [--at FRAME] [--geometry]: loads a 3D Studio file as the
// program does (writing "engine.log" in the working directory) and prints the scene
// as JSON on standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scene3ds/scene3ds.h"
#include "tools/scene-dump/scene_json.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scene-dump FILE.3ds [--at FRAME] [--geometry]\n"
               "  Loads FILE.3ds as the program does, writes engine.log in the working\n"
               "  directory and prints the scene as JSON.\n"
               "  --at FRAME   also every track's prepared value sampled at FRAME\n"
               "  --geometry   also every mesh's vertices, texture coordinates and faces\n");
  return 2;
}

bool ParseFrame(const char* text, float& frame) {
  char* end = nullptr;
  frame = std::strtof(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = nullptr;
  SceneJsonOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--at") == 0) {
      float frame = 0.0f;
      if (i + 1 >= argc || !ParseFrame(argv[i + 1], frame)) {
        std::fprintf(stderr, "scene-dump: --at needs a frame number\n");
        return Usage();
      }
      options.sampleFrame = frame;
      ++i;
    } else if (std::strcmp(argv[i], "--geometry") == 0) {
      options.geometry = true;
    } else if (argv[i][0] == '-' || path != nullptr) {
      return Usage();
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) {
    return Usage();
  }
  Scene scene;
  if (LoadScene3ds(path, &scene) == 0) {
    std::fprintf(stderr, "scene-dump: cannot read %s (see engine.log)\n", path);
    return 1;
  }
  JsonWriter json(stdout);
  WriteSceneJson(json, scene, options);
  FreeScene3ds(&scene);
  return 0;
}
