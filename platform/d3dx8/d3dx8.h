// D3DX 8: the maths (d3dx8_math.h) and the texture loaders (d3dx8_tex.h).
#pragma once

#include "platform/d3dx8/d3dx8_math.h"
#if __has_include("platform/d3dx8/d3dx8_tex.h")
#include "platform/d3dx8/d3dx8_tex.h"
#endif
