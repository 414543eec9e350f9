// The log's numbers as printf's "%f" writes them (six decimals), made with
// std::to_chars, which is defined to give printf's text in the C locale: a scene's
// keys write thousands of them, and printf's own float conversion is the slow part of
// writing the log.
#pragma once

#include <charconv>

class FixedSix {
 public:
  explicit FixedSix(double value) {
    const std::to_chars_result end = std::to_chars(text_, text_ + sizeof text_ - 1, value,
                                                   std::chars_format::fixed, 6);
    *end.ptr = '\0';
  }
  const char* c_str() const { return text_; }

 private:
  char text_[320];  // the longest double, 309 digits, a sign, the point and six decimals
};
