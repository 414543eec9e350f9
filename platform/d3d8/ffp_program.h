// Linked fixed-function programs, cached by shader key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/d3d8/gl_api.h"

#include "platform/d3d8/ffp_key.h"
#include "platform/d3d8/ffp_uniforms.h"
#include "platform/d3d8/gl_state_cache.h"

namespace d3d8 {

struct FfpProgram {
  GLuint program = 0;
  FfpUniformLocations uniforms;
  uint32_t usedGroups = 0;
  std::array<uint64_t, kUniformGroupCount> uploaded{};  // versions last uploaded
  uint64_t sharedDiffuse = ~0ull;  // the D3DCOLOR last uploaded; none yet above 32 bits
};

class ProgramCache {
 public:
  // Linking sets the samplers' units with the new program current, through `gl`.
  explicit ProgramCache(GlStateCache& gl) : gl_(gl) {}
  ~ProgramCache();
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  // The program for `key`, compiled and linked on first use. Null (with a message
  // on standard error) if GL rejects it, which is a fault of the generator.
  FfpProgram* Get(const FfpKey& key);
  size_t Size() const { return programs_.size(); }

 private:
  GlStateCache& gl_;
  std::unordered_map<FfpKey, std::unique_ptr<FfpProgram>, FfpKeyHash> programs_;
};

}  // namespace d3d8
