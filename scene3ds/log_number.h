// The log's numbers as printf's "%f" writes them (six decimals). A scene's keys write
// tens of thousands of them, and printf's own float conversion is the slow part of
// writing the log: FixedSix uses std::to_chars, which is defined to give printf's text
// in the C locale, and PutFixed puts a float's text together from whole numbers. A
// LogLine is put together in place in a LogBatch, which hands a run of such lines to
// the log in large pieces.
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

// Lines gathered in memory and handed to the log in large pieces, for runs of many
// short lines such as a track's keys. Nothing else may write to the log meanwhile.
// The buffer is on the heap: the reader may run on a small stack (a web page's).
class LogBatch {
 public:
  explicit LogBatch(std::FILE* log) : log_(log), text_(new char[kSize]) {}
  ~LogBatch() { Flush(); }
  LogBatch(const LogBatch&) = delete;
  LogBatch& operator=(const LogBatch&) = delete;

  // Room for size bytes (at most kSize) at the end of the text, for a line to be put
  // together in place; Commit then takes the text up to end.
  char* Reserve(size_t size) {
    if (size > kSize - size_) Flush();
    return text_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<size_t>(end - text_.get()); }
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

// The float's "%f" text at out, when it is at most kLongestFixed characters: exact
// rounding of its binary value to six decimals, halves to even, as printf does.
// Returns its end, or nullptr for a float too large (or not finite) for that.
char* PutFixed(char* out, float value);
// A sign, the 13 whole digits of a number below 2^43, the point and six decimals.
constexpr size_t kLongestFixed = 21;

// One line of the log put together in place at the end of a batch, which takes it when
// the line ends; a batch has one line at a time. Its members are inline, so that the line's end stays in a register and
// a literal's copy is a few moves of known length.
class LogLine {
 public:
  explicit LogLine(LogBatch& batch) : batch_(batch), end_(batch.Reserve(kCapacity)), start_(end_) {}
  ~LogLine() { batch_.Commit(end_); }
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  LogLine& Text(std::string_view text) {
    if (text.size() > kCapacity - Size()) return TextCut(text);
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
    return *this;
  }
  LogLine& Fixed(float value) {
    char* const end = kCapacity - Size() >= kLongestFixed ? PutFixed(end_, value) : nullptr;
    if (end == nullptr) return FixedByPrintf(value);
    end_ = end;
    return *this;
  }
  std::string_view View() const { return {start_, Size()}; }

 private:
  // The rare cases, out of the common path, so that a literal's copy keeps its known
  // length: a text cut at the line's capacity, and printf's own text for a number.
  [[gnu::noinline]] LogLine& TextCut(std::string_view text) {
    text = text.substr(0, kCapacity - Size());
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
    return *this;
  }
  [[gnu::noinline]] LogLine& FixedByPrintf(float value) {
    return Text(FixedSix(static_cast<double>(value)).c_str());
  }
  size_t Size() const { return static_cast<size_t>(end_ - start_); }

  static constexpr size_t kCapacity = 512;  // the longest key line holds five floats of 47 characters

  LogBatch& batch_;
  char* end_;
  char* const start_;
};
