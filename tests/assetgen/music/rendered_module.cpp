/*
 * Loads a module with libopenmpt and reads it chunk by chunk to its end, gathering samples, title,
 * duration and log.
 */
#include "tests/assetgen/music/rendered_module.h"

#include <libopenmpt/libopenmpt.hpp>

#include <sstream>

namespace assetgen::music::testing {

RenderedModule RenderModule(const std::vector<uint8_t>& bytes) {
  std::ostringstream log;
  openmpt::module module(bytes, log);
  module.set_repeat_count(0);
  RenderedModule rendered;
  rendered.title = module.get_metadata("title");
  rendered.durationSeconds = module.get_duration_seconds();
  constexpr size_t kChunk = 4096;
  std::vector<float> chunk(2 * kChunk);
  for (;;) {
    const size_t frames = module.read_interleaved_stereo(kRenderRate, kChunk, chunk.data());
    // A frame is two floats, so a short last chunk adds just its filled part.
    rendered.stereo.insert(rendered.stereo.end(), chunk.begin(), chunk.begin() + 2 * frames);
    if (frames < kChunk) break;
  }
  // Taken after the loop to include messages from playback.
  rendered.log = log.str();
  return rendered;
}

}  // namespace assetgen::music::testing
