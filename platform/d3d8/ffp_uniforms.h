// The numbers of the fixed-function emulation: values derived from the state table
// (matrix products, lights in camera space) computed once per state version, and
// their upload to a program, group by group, only when the program's copy is older.
#pragma once

#include <array>
#include <cstdint>

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/state_table.h"

namespace d3d8 {

struct DerivedTransforms {
  D3DMATRIX worldView0{};
  D3DMATRIX worldView1{};
  std::array<float, 9> normal0{};  // inverse transpose of worldView0's 3 × 3, row-major
  std::array<float, 9> normal1{};
};

struct DerivedLights {
  int count = 0;
  std::array<std::array<float, 4>, kMaxActiveLights> diffuse{}, specular{}, ambient{}, attenuation{};
  std::array<std::array<float, 3>, kMaxActiveLights> position{}, direction{}, spot{};
};

class FfpUniformData {
 public:
  const DerivedTransforms& Transforms(const StateTable& state);
  const DerivedLights& Lights(const StateTable& state);

 private:
  uint64_t transformsVersion_ = ~0ull;
  uint64_t lightsVersion_ = ~0ull;
  DerivedTransforms transforms_;
  DerivedLights lights_;
};

// Uniform locations of one linked program (−1 where the program lacks it).
struct FfpUniformLocations {
  GLint worldView0 = -1, worldView1 = -1, projection = -1, normal0 = -1, normal1 = -1;
  GLint lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1, lightPosition = -1,
        lightDirection = -1, lightAttenuation = -1, lightSpot = -1;
  GLint materialDiffuse = -1, materialAmbient = -1, materialSpecular = -1, materialEmissive = -1,
        materialPower = -1, globalAmbient = -1;
  GLint textureFactor = -1, alphaReference = -1, sharedDiffuse = -1;
  GLint screenScale = -1, viewportOrigin = -1;
  GLint pointSize = -1, pointScale = -1;
};

FfpUniformLocations LookUpUniforms(GLuint program);

// Which groups a program reads, as bits (1 << UniformGroup).
uint32_t UsedUniformGroups(const FfpUniformLocations& locations);

// Uploads group `group` of the current program (which must be bound).
void UploadUniformGroup(UniformGroup group, const FfpUniformLocations& locations,
                        const StateTable& state, FfpUniformData& data, float maxPointSize);

// Uploads the one diffuse colour of a screen draw to the current program.
void UploadSharedDiffuse(const FfpUniformLocations& locations, D3DCOLOR colour);

// Matrix helpers (row vectors, row-major).
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b);
std::array<float, 9> NormalMatrix(const D3DMATRIX& m);

}  // namespace d3d8
