// The web page's query, which says how the page runs the show:
//   auto         start with the setup form's defaults, no form shown
//   capture=T    a virtual clock at 60 frames per second of show time; stop at the
//                first frame at or after tick T and keep it on the canvas
//   record       keep every sample handed to Web Audio, for the page to give back
//   size=WxH     preselect that mode (and add it to the canvas's modes)
// Parameters are joined by "&"; unknown ones are left to the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PageQuery {
  bool autoStart = false;
  std::optional<float> captureTick;
  bool record = false;
  int width = 0;  // size=WxH; 0 × 0 when not given
  int height = 0;
};

// The largest canvas side a mode may ask for (WebGL's texture limit here).
inline constexpr int kLargestCanvasSide = 8192;

// `search` is the location's search part, with or without its leading "?". A value
// that does not fit its parameter is left out, with a line for it in `problems`.
PageQuery ParsePageQuery(std::string_view search, std::vector<std::string>& problems);
