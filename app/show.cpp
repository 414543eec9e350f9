#include "app/show.h"

#include "engine/particle_scene.h"
#include "scene3ds/scene3ds.h"

Show::~Show() {
  for (Scene* scene : {&mainScene, &objectScene}) {
    FreeSceneEmitters(*scene);
    FreeScene3ds(scene);
  }
  if (device != nullptr) device->Release();  // with every texture and buffer it made
  if (d3d != nullptr) d3d->Release();
}
