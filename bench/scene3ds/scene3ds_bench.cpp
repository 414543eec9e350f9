// Reading generated scenes: this reader against assimp's 3DS importer on the same
// bytes, and the 10,000-key scene against writing its log lines alone and against
// writing its whole log text at once (KeyLogTextOneWrite, the floor for its load).
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scene3ds/generated_scenes.h"
#include "scene3ds/scene3ds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMillionFaceMeshes = 16;
constexpr int kFacesPerMesh = 62500;
constexpr int kKeyCount = 10000;

struct SceneFile {
  std::vector<uint8_t> bytes;
  std::string path;

  SceneFile(std::vector<uint8_t> data, const char* name) : bytes(std::move(data)) {
    path = (fs::temp_directory_path() / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
};

const SceneFile& MillionFaces() {
  static const SceneFile file(ManyFacesScene(kMillionFaceMeshes, kFacesPerMesh), "scene3ds_bench_faces.3ds");
  return file;
}

const SceneFile& TenThousandKeys() {
  static const SceneFile file(ManyKeysScene(kKeyCount), "scene3ds_bench_keys.3ds");
  return file;
}

std::string LogPath() { return (fs::temp_directory_path() / "scene3ds_bench_engine.log").string(); }

// LoadScene3ds as the program calls it: the file, its buffer, the walk and the log.
void OwnLoad(benchmark::State& state, const SceneFile& file) {
  const std::string log = LogPath();
  for (auto _ : state) {
    Scene scene;
    benchmark::DoNotOptimize(LoadScene3ds(file.path.c_str(), &scene, log.c_str()));
    state.PauseTiming();
    FreeScene3ds(&scene);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

// The walk alone over the bytes in memory, logging to /dev/null.
void OwnWalk(benchmark::State& state, const SceneFile& file) {
  std::FILE* log = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    Scene scene;
    benchmark::DoNotOptimize(ReadScene3ds(file.bytes.data(), file.bytes.size(), &scene, log));
    state.PauseTiming();
    FreeScene3ds(&scene);
    state.ResumeTiming();
  }
  std::fclose(log);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

// assimp from the file, without post-processing.
void AssimpLoad(benchmark::State& state, const SceneFile& file) {
  for (auto _ : state) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.path, 0);
    if (scene == nullptr) {
      state.SkipWithError(importer.GetErrorString());
      return;
    }
    benchmark::DoNotOptimize(scene->mNumMeshes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

// assimp from the same bytes in memory.
void AssimpMemory(benchmark::State& state, const SceneFile& file) {
  for (auto _ : state) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(file.bytes.data(), file.bytes.size(), 0, "3ds");
    if (scene == nullptr) {
      state.SkipWithError(importer.GetErrorString());
      return;
    }
    benchmark::DoNotOptimize(scene->mNumMeshes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.bytes.size()));
}

// The key lines of the 10,000-key scene written alone, with the same formats and
// values, to the same kind of file: what logging costs without reading.
void KeyLogLinesOnly(benchmark::State& state) {
  const int positionKeys = kKeyCount * 4 / 10;
  const int rotationKeys = kKeyCount * 3 / 10;
  const int scaleKeys = kKeyCount - positionKeys - rotationKeys;
  const std::string path = LogPath();
  auto vectorLine = [](std::FILE* log, float frame, float x, float y, float z) {
    std::fprintf(log, "Frame:  %f  ", static_cast<double>(frame));
    std::fprintf(log, " X:  %f     ", static_cast<double>(x));
    std::fprintf(log, " Y:  %f     ", static_cast<double>(y));
    std::fprintf(log, " Z:  %f  \n ", static_cast<double>(z));
  };
  auto rotationLine = [](std::FILE* log, float frame, float w, float x, float y, float z) {
    std::fprintf(log, " FRAME: %f , W: %f , X: %f  Y: %f  Z: %f \n", static_cast<double>(frame),
                 static_cast<double>(w), static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
  };
  for (auto _ : state) {
    std::FILE* log = std::fopen(path.c_str(), "w");
    for (int i = 0; i < positionKeys; ++i) {
      const auto f = static_cast<float>(i);
      vectorLine(log, f, f, -f, f * 0.5f);
    }
    for (int i = 0; i < rotationKeys; ++i) {
      const float angle = 0.01f * static_cast<float>(i % 100);
      rotationLine(log, static_cast<float>(i), angle, 0.0f, 1.0f, 0.0f);
      rotationLine(log, static_cast<float>(i), std::cos(angle * 0.5f), 0.0f, std::sin(angle * 0.5f), 0.0f);
    }
    for (int i = 0; i < scaleKeys; ++i) {
      vectorLine(log, static_cast<float>(i), 1.0f, 1.0f, 1.0f + 0.001f * static_cast<float>(i));
    }
    std::fclose(log);
  }
}

// The floor for the key-heavy scene's load: the very text its log gets (taken from one
// load), written to the same kind of file with one buffered write.
void KeyLogTextOneWrite(benchmark::State& state) {
  const std::string path = LogPath();
  Scene scene;
  LoadScene3ds(TenThousandKeys().path.c_str(), &scene, path.c_str());
  FreeScene3ds(&scene);
  std::string text;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    std::fclose(in);
  }
  for (auto _ : state) {
    std::FILE* log = std::fopen(path.c_str(), "w");
    benchmark::DoNotOptimize(std::fwrite(text.data(), 1, text.size(), log));
    std::fclose(log);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();
}

}  // namespace

BENCHMARK_CAPTURE(OwnLoad, MillionFaces, MillionFaces())->Apply(Configure);
BENCHMARK_CAPTURE(OwnWalk, MillionFaces, MillionFaces())->Apply(Configure);
BENCHMARK_CAPTURE(AssimpLoad, MillionFaces, MillionFaces())->Apply(Configure);
BENCHMARK_CAPTURE(AssimpMemory, MillionFaces, MillionFaces())->Apply(Configure);
BENCHMARK_CAPTURE(OwnLoad, TenThousandKeys, TenThousandKeys())->Apply(Configure);
BENCHMARK_CAPTURE(OwnWalk, TenThousandKeys, TenThousandKeys())->Apply(Configure);
BENCHMARK_CAPTURE(AssimpLoad, TenThousandKeys, TenThousandKeys())->Apply(Configure);
BENCHMARK_CAPTURE(AssimpMemory, TenThousandKeys, TenThousandKeys())->Apply(Configure);
BENCHMARK(KeyLogLinesOnly)->Apply(Configure);
BENCHMARK(KeyLogTextOneWrite)->Apply(Configure);
