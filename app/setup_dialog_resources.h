// Dialog 101 and its picture, bitmap 112, as the program's resources.
#pragma once

constexpr int kSetupDialogResource = 101;
constexpr int kSetupPictureResource = 112;

// The picture is a 128 × 128 BMP in the data directory; the dialog shows an empty
// frame without it.
constexpr const char* kSetupPictureFile = "setup.bmp";

// Adds both to the program's resources (again after a reset is harmless).
void AddSetupDialogResources();
