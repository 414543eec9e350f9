// A picture file looked at as the program's loaders will look at it: found with the
// program's data-file lookup, read whole and decoded with the texture loaders'
// decoders. For the findings on a scene's maps and the content check's pictures.
#pragma once

#include <string>

struct PictureProbe {
  std::string fault;  // "" when the loaders can use the file, else what is wrong ("is missing", …)
  bool missing = false;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // the file carries an alpha channel
};

// `jpegOnly`: the file goes through the JPEG path, which reads JPEG pictures only.
PictureProbe ProbePicture(const std::string& dataFileName, bool jpegOnly);

// Whether the data file (or folder) is there, found as the program finds it.
bool DataFileExists(const std::string& dataFileName);
