// The log's numbers as printf's "%f" writes them (six decimals). A scene's keys write
// tens of thousands of them, and printf's own float conversion is the slow part of
// writing the log: FixedSix uses std::to_chars, which is defined to give printf's text
// in the C locale, and a LogLine puts a float's text together from whole numbers. A
// LogBatch then hands a run of such lines to the log in large pieces.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

class FixedSix {
 public:
  explicit FixedSix(double value) {
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result end = std::to_chars(text_, text_ + sizeof text_ - 1, value,
                                                   std::chars_format::fixed, 6);
    *end.ptr = '\0';
#else  // a library without floating-point to_chars (libc++ 13): printf itself, C locale
    std::snprintf(text_, sizeof text_, "%f", value);
#endif
  }
  const char* c_str() const { return text_; }

 private:
  char text_[320];  // the longest double, 309 digits, a sign, the point and six decimals
};

// One line of the log put together in memory and handed over whole.
class LogLine {
 public:
  // Inline, so that a literal's length is a constant and its copy a few moves.
  LogLine& Text(std::string_view text) {
    if (text.size() > kCapacity - size_) text = text.substr(0, kCapacity - size_);
    std::memcpy(text_ + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  // The float's "%f" text: exact rounding of its binary value to six decimals, halves
  // to even, as printf does.
  LogLine& Fixed(float value);
  void WriteTo(class LogBatch& batch) const;
  std::string_view View() const { return {text_, size_}; }

 private:
  [[gnu::noinline]] LogLine& FixedByPrintf(float value);

  static constexpr size_t kCapacity = 512;  // the longest key line holds five floats of 47 characters
  // The longest text Fixed puts together in the line itself: a sign, the 14 whole
  // digits of a 64-bit count of millionths, the point and six decimals.
  static constexpr size_t kLongestFixed = 22;
  char text_[kCapacity];
  size_t size_ = 0;
};

// Lines gathered in memory and handed to the log in large pieces, for runs of many
// short lines such as a track's keys. Nothing else may write to the log meanwhile.
// The buffer is on the heap: the reader may run on a small stack (a web page's).
class LogBatch {
 public:
  explicit LogBatch(std::FILE* log) : log_(log), text_(new char[kSize]) {}
  ~LogBatch() { Flush(); }
  LogBatch(const LogBatch&) = delete;
  LogBatch& operator=(const LogBatch&) = delete;

  void Add(std::string_view text) {
    if (text.size() > kSize - size_) Flush();
    if (text.size() > kSize) {
      fwrite_unlocked(text.data(), 1, text.size(), log_);
      return;
    }
    std::memcpy(text_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // The log belongs to the one thread reading the scene: no stream lock is needed.
  void Flush() {
    fwrite_unlocked(text_.get(), 1, size_, log_);
    size_ = 0;
  }

 private:
  static constexpr size_t kSize = 16384;

  std::FILE* log_;
  std::unique_ptr<char[]> text_;
  size_t size_ = 0;
};

inline void LogLine::WriteTo(LogBatch& batch) const { batch.Add(View()); }
