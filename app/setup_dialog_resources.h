// Dialog 101 and its picture, bitmap 112, as the program's resources.
#pragma once

constexpr int kSetupDialogResource = 101;
constexpr int kSetupPictureResource = 112;

// The picture is a 128 × 128 BMP of the demo content set; the dialog shows an empty
// frame without it.
constexpr const char* kSetupPictureFile = "!textures\\setup.bmp";

// Adds both to the program's resources (again after a reset is harmless).
void AddSetupDialogResources();
