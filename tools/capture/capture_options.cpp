/*
 * Turns the argument list into an Options value, or into one error message and no value.
 * ParseOptions walks the list in pairs of name and value and hands numbers, sizes and tick lists
 * to small parsers, which check the whole text as well as its range. Fields whose option is absent
 * keep their defaults. Rules that span several options are checked only after the walk, so they
 * hold whatever the order of the arguments.
 */
#include "tools/capture/capture_options.h"

#include <cerrno>
#include <cstdlib>

namespace capture {

// The usage text and the --jobs error name the limit in words.
static_assert(kMostJobs == 64, "--jobs: change the texts that say 64");

// Apart from the --jobs limit, the ranges and defaults quoted here are tied to nothing: a change
// to a range in ParseOptions or a default in Options has to be carried over by hand.
const char* const kUsage =
    "usage: scenotron-capture [--data DIR] [--size WxH] [--fps N] (--ticks T1,T2,... | --frames N)\n"
    "                         [--script FILE] [--out DIR] [--wav FILE] [--video FILE.mp4] [--jobs N]\n"
    "  Runs the show offline on the data in DIR (default: the working directory).\n"
    "  --size WxH        the back buffer, 16 to 8192 each (default 1024x768)\n"
    "  --fps N           frames per second of show time (default 60)\n"
    "  --ticks T1,...    writes tick-T.png into --out at the first frame at or after each tick\n"
    "  --frames N        runs N frames; with --out writes each as frame-NNNNNN.png\n"
    "  --script FILE     timed input: TICK move|press|release X Y, TICK keydown|keyup NAME;\n"
    "                    X and Y are back-buffer pixels of the --size chosen\n"
    "  --out DIR         the folder for the pictures (needed by --ticks; --frames and\n"
    "                    --video without it write the video alone)\n"
    "  --wav FILE        writes the show's sound\n"
    "  --video FILE.mp4  writes the frames and the sound as a video (needs ffmpeg)\n"
    "  --jobs N          draws in N processes at once, 1 to 64 (default 1), each its own\n"
    "                    stretch of the frames; the same pictures, sound and video\n"
    "  --help            this text\n"
    "  --version         the program's version\n";

namespace {

// Converts the whole text to a number from low to high, both included, and leaves `out` untouched
// on failure. A leading sign is refused first because strtoul accepts "-1" and wraps it to a huge
// value.
bool ParseUnsigned(const std::string& text, unsigned long low, unsigned long high, unsigned& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  // strtoul sets errno on overflow but does not clear it on success, so an older error would make
  // a good number fail. The end pointer catches trailing text: "60fps" stops at the 'f' and is
  // refused.
  errno = 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = static_cast<unsigned>(value);
  return true;
}

// Appends item by item, so after a failure `out` still holds the items before the bad one;
// ParseOptions then drops the whole Options. A second --ticks adds to the first list, where other
// options overwrite.
bool ParseTicks(const std::string& text, std::vector<float>& out) {
  size_t start = 0;
  // The <= gives a trailing comma one more, empty item: in "10,20," the last start is 6, the
  // text's length, and the empty item is refused. An empty text fails the same way.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(item.c_str(), &end);
    // Written as a negation, the comparison also refuses NaN; the upper bound refuses infinity.
    if (item.empty() || errno != 0 || *end != '\0' || !(value >= 0.0f) || value > 1.0e7f) return false;
    out.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !out.empty();
}

bool ParseSize(const std::string& text, unsigned& width, unsigned& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // The split is at the first 'x', so "800x600x2" leaves "600x2" as the height, which
  // ParseUnsigned refuses.
  return ParseUnsigned(text.substr(0, x), 16, 8192, width) && ParseUnsigned(text.substr(x + 1), 16, 8192, height);
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  bool haveTicks = false;
  for (size_t i = 0; i < args.size(); i += 2) {  // each option takes one value
    const std::string& name = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    // Called inside the branches of known options, so an unknown name in last place is reported as
    // unknown and not as lacking a value.
    auto needsValue = [&]() {
      if (!hasValue) error = name + " needs a value";
      return hasValue;
    };
    if (name == "--data") {
      if (!needsValue()) return std::nullopt;
      options.dataDir = value;
    } else if (name == "--size") {
      if (!needsValue()) return std::nullopt;
      if (!ParseSize(value, options.width, options.height)) {
        error = "--size takes WxH, each 16 to 8192: " + value;
        return std::nullopt;
      }
    } else if (name == "--fps") {
      if (!needsValue()) return std::nullopt;
      if (!ParseUnsigned(value, 1, 1000, options.fps)) {
        error = "--fps takes a whole number from 1 to 1000: " + value;
        return std::nullopt;
      }
    } else if (name == "--ticks") {
      if (!needsValue()) return std::nullopt;
      if (!ParseTicks(value, options.ticks)) {
        error = "--ticks takes a comma-separated list of ticks, each 0 or more: " + value;
        return std::nullopt;
      }
      haveTicks = true;
    } else if (name == "--frames") {
      if (!needsValue()) return std::nullopt;
      // Zero is refused because frames == 0 means "not given" in the check after the loop.
      if (!ParseUnsigned(value, 1, 100000000, options.frames)) {
        error = "--frames takes a whole number of at least 1: " + value;
        return std::nullopt;
      }
    } else if (name == "--jobs") {
      if (!needsValue()) return std::nullopt;
      if (!ParseUnsigned(value, 1, kMostJobs, options.jobs)) {
        error = "--jobs takes a whole number from 1 to 64: " + value;
        return std::nullopt;
      }
    } else if (name == "--script" || name == "--out" || name == "--wav" || name == "--video") {
      if (!needsValue()) return std::nullopt;
      std::string& field = name == "--script" ? options.scriptFile
                           : name == "--out"  ? options.outDir
                           : name == "--wav"  ? options.wavFile
                                              : options.videoFile;
      field = value;
    } else {
      error = "unknown argument: " + name;
      return std::nullopt;
    }
  }
  // The two sides are equal when both options were given or neither was.
  if (haveTicks == (options.frames != 0)) {
    error = "give exactly one of --ticks and --frames";
    return std::nullopt;
  }
  // Pictures need a folder; a video of --frames frames can be made alone.
  if (options.outDir.empty() && (haveTicks || options.videoFile.empty())) {
    error = haveTicks ? "--out is required for the pictures of --ticks" : "--out is required, or --video FILE.mp4";
    return std::nullopt;
  }
  return options;
}

}  // namespace capture
