// scene-dump FILE.3ds [--at FRAME] [--geometry]: loads a 3D Studio file as the
// program does (writing "engine.log" in the working directory) and prints the scene
// as JSON on standard output. A file the reader met an error in gives its error
// lines on standard error and exit code 1, after the JSON of what was read.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "scene3ds/scene3ds.h"
#include "tools/scene-dump/scene_json.h"

namespace {

constexpr cli::ProgramText kProgram = {
    "scene-dump",
    "usage: scene-dump FILE.3ds [--at FRAME] [--geometry]\n"
    "  Loads FILE.3ds as the program does, writes engine.log in the working\n"
    "  directory and prints the scene as JSON.\n"
    "  --at FRAME   also every track's prepared value sampled at FRAME\n"
    "  --geometry   also every mesh's vertices, texture coordinates and faces\n"
    "  --help       this text\n"
    "  --version    the program's version\n"};

bool ParseFrame(const char* text, float& frame) {
  char* end = nullptr;
  frame = std::strtof(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = cli::Arguments(argc, argv);
  if (const auto answered = cli::AnswerHelpOrVersion(kProgram, args)) return *answered;
  const char* path = nullptr;
  SceneJsonOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--at") {
      float frame = 0.0f;
      if (i + 1 >= args.size() || !ParseFrame(args[i + 1].c_str(), frame)) {
        return cli::UsageError(kProgram, "--at needs a frame number");
      }
      options.sampleFrame = frame;
      ++i;
    } else if (args[i] == "--geometry") {
      options.geometry = true;
    } else if (args[i][0] == '-') {
      return cli::UsageError(kProgram, "unknown argument: " + args[i]);
    } else if (path != nullptr) {
      return cli::UsageError(kProgram, "takes one file, got also " + args[i]);
    } else {
      path = args[i].c_str();
    }
  }
  if (path == nullptr) {
    return cli::UsageError(kProgram, "no file given");
  }
  Scene scene;
  int errorLines = 0;
  if (LoadScene3ds(path, &scene, "engine.log", &errorLines) == 0) {
    std::fprintf(stderr, "scene-dump: cannot read %s (see engine.log)\n", path);
    return 1;
  }
  JsonWriter json(stdout);
  WriteSceneJson(json, scene, options);
  FreeScene3ds(&scene);
  return errorLines > 0 ? 1 : 0;
}
