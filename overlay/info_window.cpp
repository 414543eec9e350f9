#include "overlay/info_window.h"

void InfoWindow::Load(const OverlayScreen& target) { screen = &target; }

void InfoWindow::Update() {}
