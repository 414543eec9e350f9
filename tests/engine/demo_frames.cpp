// engine_demo_frames: the demo disk's main scene alone (no overlays) rendered on the
// headless device at chosen ticks, written as PNG pictures to look at.
//
//   engine_demo_frames --out DIR [--data DIR] [--size WxH] [--camera N] [--arm POS] TICK...
//
// Without --data the demo content set is written into a temporary folder first.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene_engine.h"
#include "tests/engine/demo_scene.h"

int main(int argc, char** argv) {
  std::string out, data;
  unsigned width = 1024, height = 768, camera = 1;
  float arm = 0.0f;
  std::vector<float> ticks;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--data" && hasValue) {
      data = argv[++i];
    } else if (arg == "--size" && hasValue && std::sscanf(argv[i + 1], "%ux%u", &width, &height) == 2) {
      ++i;
    } else if (arg == "--camera" && hasValue) {
      camera = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (arg == "--arm" && hasValue) {
      arm = std::strtof(argv[++i], nullptr);
    } else if (!arg.empty() && arg[0] != '-') {
      ticks.push_back(std::strtof(arg.c_str(), nullptr));
    } else {
      ticks.clear();
      break;
    }
  }
  if (out.empty() || ticks.empty()) {
    std::fprintf(stderr,
                 "usage: engine_demo_frames --out DIR [--data DIR] [--size WxH] [--camera N] [--arm POS] TICK...\n");
    return 2;
  }
  const std::string outDir = std::filesystem::absolute(out).string();
  enginedemo::DemoScene demo;
  if (!demo.Open(width, height, data)) {
    std::fprintf(stderr, "engine_demo_frames: %s\n", demo.error().c_str());
    return 1;
  }
  SelectCamera(demo.scene(), camera);
  for (float t : ticks) {
    demo.DrawFrame(t, arm);
    const std::string path =
        outDir + "/camera" + std::to_string(camera) + "-tick" + std::to_string(static_cast<int>(t)) + ".png";
    if (!demo.WritePng(path)) {
      std::fprintf(stderr, "engine_demo_frames: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
