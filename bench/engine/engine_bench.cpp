// The scene engine's costs on the headless device. Run with LP_NUM_THREADS=2 for the
// figures of record.
//
// BM_BuildMesh200k     BuildScene of one mesh of 200,000 faces over 65,536 vertices:
//                      normals, buffers and their upload (goal: under 50 ms).
// BM_AnimateRenderDemo one AnimateScene, turntable and RenderScene of the demo disk's
//                      main scene at 1024 × 768, presented (Present keeps at most one
//                      frame in flight, as a swap chain does): frames per second
//                      (goal: at least 80); mainMs, the engine's thread's CPU time
//                      per frame, and otherMs, the other threads' (the rasteriser's).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "bench/cpu_time.h"
#include "engine/scene_engine.h"
#include "scene3ds/scene3ds.h"
#include "tests/engine/demo_scene.h"

namespace {

constexpr int kGrid = 256;          // vertices per side: 65,536
constexpr int kFaces = 200000;

// A wavy sheet of kGrid × kGrid vertices; its cells give two faces each, front and
// back again, until kFaces faces.
void MakeSheet(Scene& scene) {
  auto* mesh = new MeshObject();
  mesh->name = new char[15]{'s', 'h', 'e', 'e', 't'};
  mesh->parentId = 0xFFFF;
  mesh->vertexCount = kGrid * kGrid;
  mesh->faceCount = kFaces;
  mesh->vertices = new D3DXVECTOR3[kGrid * kGrid];
  mesh->normals = new D3DXVECTOR3[kGrid * kGrid]();
  mesh->texCoords = new float[kGrid * kGrid][2]();
  for (int y = 0; y < kGrid; ++y) {
    for (int x = 0; x < kGrid; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      mesh->vertices[y * kGrid + x] = D3DXVECTOR3(fx, 0.25f * static_cast<float>((x * 7 + y * 3) % 11), fy);
    }
  }
  mesh->faces = new uint16_t[3 * kFaces];
  int face = 0;
  for (int side = 0; face < kFaces; side ^= 1) {
    for (int y = 0; y + 1 < kGrid && face < kFaces; ++y) {
      for (int x = 0; x + 1 < kGrid && face < kFaces; ++x) {
        const auto at = [](int cx, int cy) { return static_cast<uint16_t>(cy * kGrid + cx); };
        const uint16_t quad[2][3] = {{at(x, y), at(x + 1, y), at(x, y + 1)},
                                     {at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)}};
        for (int t = 0; t < 2 && face < kFaces; ++t, ++face) {
          uint16_t* out = mesh->faces + 3 * face;
          out[0] = quad[t][0];
          out[1] = side == 0 ? quad[t][1] : quad[t][2];
          out[2] = side == 0 ? quad[t][2] : quad[t][1];
        }
      }
    }
  }
  scene.meshes = mesh;
  scene.meshCount = 1;
}

void BM_BuildMesh200k(benchmark::State& state) {
  Scene scene;
  MakeSheet(scene);
  for (auto _ : state) {
    state.PauseTiming();
    auto device = std::make_unique<enginedemo::HeadlessDevice>();  // its own, so the buffers go with it
    if (!device->Open(64, 64)) {
      state.SkipWithError(device->error().c_str());
      break;
    }
    scene.meshes->vertexBuffer = nullptr;
    scene.meshes->indexBuffer = nullptr;
    state.ResumeTiming();
    BuildScene(device->device(), scene, "!models\\");
    glFinish();
    state.PauseTiming();
    device.reset();
    state.ResumeTiming();
  }
  FreeScene3ds(&scene);
}
BENCHMARK(BM_BuildMesh200k)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly();

void BM_AnimateRenderDemo(benchmark::State& state) {
  enginedemo::DemoScene demo;
  if (!demo.Open(1024, 768)) {
    state.SkipWithError(demo.error().c_str());
    return;
  }
  float t = 900.0f;
  const double threadBefore = benchclock::ThreadMilliseconds();
  const double processBefore = benchclock::ProcessMilliseconds();
  for (auto _ : state) {
    demo.DrawFrame(t);
    demo.device().Present(nullptr, nullptr, nullptr, nullptr);  // at most one frame in flight
    t += 1.0f;
  }
  glFinish();  // the last frame, inside the timing
  const double mainMs = benchclock::ThreadMilliseconds() - threadBefore;
  const double otherMs = benchclock::ProcessMilliseconds() - processBefore - mainMs;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["mainMs"] = mainMs / frames;
  state.counters["otherMs"] = otherMs / frames;
}
BENCHMARK(BM_AnimateRenderDemo)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
