#include "scene3ds/log_number.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/crt/bit_cast.h"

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
char* PutLong(char* out, uint64_t value) {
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

// Digit pairs come from the top of a 32-bit binary fraction: value × ⌈2^32 / 10^k⌉
// holds value / 10^k in its high half and the rest as a fraction in its low half,
// which each multiplication by 100 moves two more digits out of. Exact for every
// value the callers give (checked for all of them).
constexpr uint64_t kFourDigitScale = 42949673;  // ⌈2^32 / 100⌉, for values below 10^4
constexpr uint64_t kSixDigitScale = 429497;     // ⌈2^32 / 10^4⌉, for values below 10^6

char* PutNextPair(char* out, uint64_t& fraction) {
  fraction = (fraction & 0xFFFFFFFFu) * 100;
  return PutPair(out, static_cast<uint32_t>(fraction >> 32));
}

// The first pair of a scaled value, as one digit when it is below ten.
char* PutLeadingPair(char* out, uint32_t pair) {
  if (pair < 10) {
    *out = static_cast<char>('0' + pair);
    return out + 1;
  }
  return PutPair(out, pair);
}

// value < 10^4, exactly four digits, zeros in front.
char* PutFour(char* out, uint32_t value) {
  uint64_t fraction = value * kFourDigitScale;
  out = PutPair(out, static_cast<uint32_t>(fraction >> 32));
  return PutNextPair(out, fraction);
}

// Exactly six digits, zeros in front.
char* PutSix(char* out, uint32_t value) {
  uint64_t fraction = value * kSixDigitScale;
  out = PutPair(out, static_cast<uint32_t>(fraction >> 32));
  out = PutNextPair(out, fraction);
  return PutNextPair(out, fraction);
}

// value < 10^4, without zeros in front.
char* PutUpToFour(char* out, uint32_t value) {
  if (value < 100) return PutLeadingPair(out, value);
  uint64_t fraction = value * kFourDigitScale;
  out = PutLeadingPair(out, static_cast<uint32_t>(fraction >> 32));
  return PutNextPair(out, fraction);
}

// The digits of value without zeros in front; the common small values take no loop.
char* PutWhole(char* out, uint64_t value) {
  if (value < 10000) return PutUpToFour(out, static_cast<uint32_t>(value));
  if (value < 1000000) {
    uint64_t fraction = value * kSixDigitScale;
    out = PutLeadingPair(out, static_cast<uint32_t>(fraction >> 32));
    out = PutNextPair(out, fraction);
    return PutNextPair(out, fraction);
  }
  if (value < 100000000) {
    const auto small = static_cast<uint32_t>(value);
    return PutFour(PutUpToFour(out, small / 10000), small % 10000);
  }
  return PutLong(out, value);
}

// A float's magnitude in whole units and millionths, the millionths rounded half to
// even as printf rounds the sixth decimal.
struct Millionths {
  uint64_t whole = 0;
  uint32_t fraction = 0;  // below a million
};

// The magnitude's parts when it is below 2^43 (whole numbers of 13 digits at most);
// false otherwise, the infinities and NaN included (their exponent is the largest).
// The whole part and the fraction's bits are split off before scaling, so the whole
// part takes no division.
bool SplitMillionths(float value, Millionths& out) {
  const uint32_t bits = crt::BitCast<uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  uint64_t mantissa = bits & 0x7FFFFFu;
  // magnitude = mantissa / 2^shift, with the implicit bit of normal numbers
  int shift = 149;
  if (biased != 0) {
    mantissa |= 0x800000u;
    shift = 150 - biased;
  }
  if (shift <= 0) {
    if (-shift > 19) return false;
    out.whole = mantissa << -shift;
    return true;
  }
  if (shift >= 64) return true;  // under half a millionth: mantissa × 10^6 < 2^44 < 2^(shift − 1)
  const uint64_t fractionMask = (uint64_t{1} << shift) - 1;
  const uint64_t scaled = (mantissa & fractionMask) * kMillion;  // below 2^44
  uint64_t fraction = scaled >> shift;
  const uint64_t rest = scaled & fractionMask;
  const uint64_t half = uint64_t{1} << (shift - 1);
  // The whole part's millions are even, so the last digit's parity is the fraction's.
  fraction += (rest > half || (rest == half && (fraction & 1) != 0)) ? 1 : 0;
  out.whole = (mantissa >> shift) + (fraction == kMillion ? 1 : 0);
  out.fraction = static_cast<uint32_t>(fraction == kMillion ? 0 : fraction);
  return true;
}

}  // namespace

char* PutFixed(char* out, float value) {
  Millionths parts;
  if (!SplitMillionths(value, parts)) return nullptr;
  if (std::signbit(value)) *out++ = '-';
  out = PutWhole(out, parts.whole);
  *out++ = '.';
  return PutSix(out, parts.fraction);
}
