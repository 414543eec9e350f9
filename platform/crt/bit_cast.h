// crt::BitCast: std::bit_cast where the standard library has it, and the same through
// the compiler's builtin where it does not (libc++ 13, the web build's library).
#pragma once

#include <bit>

namespace crt {

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace crt
