/*
 * Writes indented JSON straight to a stream. Two pieces of state place the commas and line breaks:
 * a stack that holds, for each open bracket, whether it is still empty, and a flag set between a
 * key and its value. Each value passes through BeforeValue once, before its own text.
 */
#include "tools/scene-dump/json_writer.h"

#include <cmath>

void JsonWriter::NewLine() {
  std::fputc('\n', out_);
  for (size_t i = 0; i < levels_.size(); ++i) {
    std::fputs("  ", out_);
  }
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!levels_.empty()) {
    if (!levels_.back().empty) {
      std::fputc(',', out_);
    }
    levels_.back().empty = false;
    NewLine();
  }
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  std::fputc(bracket, out_);
  levels_.push_back({});
}

void JsonWriter::Close(char bracket) {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  // An empty pair stays on one line, as {} or [].
  if (!empty) {
    NewLine();
  }
  std::fputc(bracket, out_);
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
  // Written before the flag is set, so the name gets the comma and the new line, and the value
  // then follows on the same line.
  String(name);
  std::fputs(": ", out_);
  afterKey_ = true;
}

void JsonWriter::Number(double value) {
  // JSON has no NaN or infinity. Null calls BeforeValue itself, so this test has to come first.
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  BeforeValue();
  // Nine significant digits are enough to bring a float back exactly.
  std::fprintf(out_, "%.9g", value);
}

void JsonWriter::Integer(int64_t value) {
  BeforeValue();
  std::fprintf(out_, "%lld", static_cast<long long>(value));
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  std::fputc('"', out_);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      std::fputc('\\', out_);
      std::fputc(c, out_);
    } else if (byte < 0x20 || byte >= 0x7F) {
      std::fprintf(out_, "\\u%04x", byte);
    } else {
      std::fputc(c, out_);
    }
  }
  std::fputc('"', out_);
}

void JsonWriter::StringOrNull(const char* text) {
  if (text == nullptr) {
    Null();
  } else {
    String(text);
  }
}

void JsonWriter::Null() {
  BeforeValue();
  std::fputs("null", out_);
}

void JsonWriter::Finish() { std::fputc('\n', out_); }
