/*
 * Turns the page's query string into a PageQuery. ParsePageQuery cuts the string at each "&" and
 * each part at its first "=", then hands the size and capture values to readers that either fill
 * their fields or add a line to `problems` and leave the fields alone. A bad value therefore does
 * not stop the parameters after it from being read. Nothing is percent-decoded, so text is
 * compared just as it stands in the address.
 */
#include "app/web_query.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// A whole decimal number in 1..kLargestCanvasSide making up all of `text`.
std::optional<int> CanvasSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text such as "800px", and the error code covers empty text and
  // numbers too large for an int. "-5" does parse, and fails as less than 1.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestCanvasSide) {
    return std::nullopt;
  }
  return value;
}

// A finite tick of at least 0 making up all of `text` (no float from_chars here).
std::optional<float> Tick(std::string_view text) {
  // strtof needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  // Tested first because strtof alone would also take leading spaces, signs, exponents, hex, "inf"
  // and "nan". "1.2.3" gets past this, but strtof stops at the second dot and the end test refuses
  // it.
  if (copy.empty() || copy.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void ReadSize(std::string_view value, PageQuery& query, std::vector<std::string>& problems) {
  const size_t cross = value.find('x');
  const auto width = cross == std::string_view::npos ? std::nullopt : CanvasSide(value.substr(0, cross));
  const auto height = cross == std::string_view::npos ? std::nullopt : CanvasSide(value.substr(cross + 1));
  // Both sides must fit before either is stored, so the query never holds half a size.
  // "800x600x32" fails, as its height text is "600x32".
  if (!width || !height) {
    problems.push_back("size=" + std::string(value) + " is not WIDTHxHEIGHT of 1 to " +
                       std::to_string(kLargestCanvasSide) + " pixels; the form's modes are kept");
    return;
  }
  query.width = *width;
  query.height = *height;
}

void ReadCapture(std::string_view value, PageQuery& query, std::vector<std::string>& problems) {
  const auto tick = Tick(value);
  if (!tick) {
    problems.push_back("capture=" + std::string(value) + " is not a tick (a number of at least 0); the show runs live");
    return;
  }
  query.captureTick = *tick;
}

}  // namespace

PageQuery ParsePageQuery(std::string_view search, std::vector<std::string>& problems) {
  PageQuery query;
  if (!search.empty() && search.front() == '?') search.remove_prefix(1);
  while (!search.empty()) {
    const size_t amp = search.find('&');
    const std::string_view part = search.substr(0, amp);
    // Without a further "&" the rest becomes empty and this is the last round. A doubled "&" gives
    // an empty part, whose name matches nothing below.
    search = amp == std::string_view::npos ? std::string_view() : search.substr(amp + 1);
    const size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
    // For `auto` and `record` the name alone counts; their values are not looked at.
    if (name == "auto") query.autoStart = true;
    if (name == "record") query.record = true;
    if (name == "size") ReadSize(value, query, problems);
    if (name == "capture") ReadCapture(value, query, problems);
  }
  return query;
}
