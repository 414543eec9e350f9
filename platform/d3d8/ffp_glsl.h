// GLSL 3.30 source of the fixed-function emulation for one shader key.
#pragma once

#include <string>

#include "platform/d3d8/ffp_key.h"

namespace d3d8 {

std::string FfpVertexShaderSource(const FfpKey& key);
std::string FfpFragmentShaderSource(const FfpKey& key);

}  // namespace d3d8
