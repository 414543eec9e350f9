#include "scene3ds/log_number.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kMillion = 1000000;

// "00" to "99".
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PutPair(char* out, uint32_t pair) {
  std::memcpy(out, kPairs + 2 * pair, 2);
  return out + 2;
}

// 10^0 to 10^19, every power of ten a 64-bit count holds.
constexpr std::array<uint64_t, 20> kPowersOfTen = [] {
  std::array<uint64_t, 20> powers{1};
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// How many digits value has without zeros in front (one for 0): from its bit length,
// times log10(2) ≈ 1233 / 4096, then one comparison. An odd value has the digit count
// of its even neighbour below, so value | 1 counts 0 as one digit.
int DigitCount(uint64_t value) {
  value |= 1;
  const int guess = (64 - std::countl_zero(value)) * 1233 >> 12;
  return guess + (value >= kPowersOfTen[guess] ? 1 : 0);
}

// The digits of value, without zeros in front, written from the last; returns the end.
char* PutWhole(char* out, uint64_t value) {
  char* const end = out + DigitCount(value);
  char* at = end;
  while (value >= 100) {
    at -= 2;
    std::memcpy(at, kPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    std::memcpy(at - 2, kPairs + 2 * value, 2);
  } else {
    at[-1] = static_cast<char>('0' + value);
  }
  return end;
}

// Exactly six digits, zeros in front.
char* PutSix(char* out, uint32_t value) {
  out = PutPair(out, value / 10000);
  out = PutPair(out, value / 100 % 100);
  return PutPair(out, value % 100);
}

// The float's magnitude times a million, rounded half to even, when it fits in 64 bits;
// false otherwise, the infinities and NaN included (their exponent is the largest).
bool ScaledMillionths(float value, uint64_t& out) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  uint64_t mantissa = bits & 0x7FFFFFu;
  // magnitude = mantissa / 2^shift, with the implicit bit of normal numbers
  int shift = 149;
  if (biased != 0) {
    mantissa |= 0x800000u;
    shift = 150 - biased;
  }
  const uint64_t scaled = mantissa * kMillion;  // below 2^44
  if (shift <= 0) {
    if (-shift > 19) return false;  // 2^44 × 2^19 is near the top of 64 bits
    out = scaled << -shift;
    return true;
  }
  if (shift >= 64) {
    out = 0;  // under half a millionth: scaled < 2^44 < 2^(shift − 1)
    return true;
  }
  const uint64_t whole = scaled >> shift;
  const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  out = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
  return true;
}

}  // namespace

// The rare cases, out of the common path: printf's own text, cut as Text cuts.
LogLine& LogLine::FixedByPrintf(float value) { return Text(FixedSix(static_cast<double>(value)).c_str()); }

LogLine& LogLine::Fixed(float value) {
  uint64_t millionths = 0;
  if (kCapacity - size_ < kLongestFixed || !ScaledMillionths(value, millionths)) {
    return FixedByPrintf(value);
  }
  char* const start = text_ + size_;
  char* end = start;
  if (std::signbit(value)) *end++ = '-';
  end = PutWhole(end, millionths / kMillion);
  *end++ = '.';
  end = PutSix(end, static_cast<uint32_t>(millionths % kMillion));
  size_ += static_cast<size_t>(end - start);
  return *this;
}
