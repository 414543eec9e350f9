/*
 * Loads a module file into libopenmpt and either renders its opening or asks for its length. Both
 * go through the same opener, so sub-song and repeat settings agree between them.
 */
#include "tests/bass/reference_render.h"

#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace bass_test {

namespace {

std::unique_ptr<openmpt::module> OpenReference(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::ostringstream log;
  // The constructor throws on bytes it cannot load, so an unreadable path, which yields no bytes,
  // never gives a null module.
  auto module = std::make_unique<openmpt::module>(bytes, log);
  module->select_subsong(0);
  module->set_repeat_count(0);
  module->set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 2);  // linear
  return module;
}

}  // namespace

std::vector<float> ReferenceRender(const std::string& path, size_t frames) {
  const std::unique_ptr<openmpt::module> module = OpenReference(path);
  // Zero-filled because the read may deliver fewer frames than asked.
  std::vector<float> audio(2 * frames, 0.0f);
  module->read_interleaved_stereo(44100, frames, audio.data());
  return audio;
}

double ReferenceSeconds(const std::string& path) { return OpenReference(path)->get_duration_seconds(); }

}  // namespace bass_test
