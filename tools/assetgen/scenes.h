// The two scene files: the record player ("!models\Scene.3ds") and the info
// window's object ("!models\Obj1.3ds").
#pragma once

#include "tools/assetgen/scene_model.h"

namespace assetgen {

SceneDef RecordPlayerScene();
// A star-shaped blob of about 6000 faces, about 2 units from its centre, so that the
// info window's 35-fold enlargement sits around its sphere of radius 70.
SceneDef InfoObjectScene();

}  // namespace assetgen
