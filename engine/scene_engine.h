// The scene engine: a Scene read from a 3D Studio file (scene3ds/) is built into
// device resources once (BuildScene), then every frame animated to the show's time
// (AnimateScene) and drawn (RenderScene).
//
// One thread, the device's. Device results are not examined. Everything BuildScene
// creates belongs to the device and is kept until the program ends.
#pragma once

#include "engine/scene_animate.h"
#include "engine/scene_build.h"
#include "engine/scene_camera.h"
#include "engine/scene_render.h"
