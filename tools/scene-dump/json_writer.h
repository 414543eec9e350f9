// A small streaming JSON writer: objects, arrays, numbers, strings, null. Indents by
// two spaces per level. Strings are 8-bit text; bytes of 0x80 and above are written
// as the Latin-1 characters \u0080 to \u00ff. Non-finite numbers are written as null.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  explicit JsonWriter(std::FILE* out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The member name of the next value inside an object.
  void Key(std::string_view name);

  void Number(double value);
  void Integer(int64_t value);
  void String(std::string_view text);
  // A string member that is null when text is null.
  void StringOrNull(const char* text);
  void Null();

  // Ends the document with a line break.
  void Finish();

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine();

  std::FILE* out_;
  struct Level {
    bool empty = true;
  };
  std::vector<Level> levels_;
  bool afterKey_ = false;
};
