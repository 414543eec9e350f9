#include "overlay/track_menu.h"

// The menu is drawn once the overlays' textures and quads are in place.
void TrackMenu::DrawAndPick() {}
