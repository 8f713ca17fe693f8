// libcxx13.h: the few C++20 library pieces libc++ 13 lacks, included before every unit
#pragma once
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#if _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// The shortest text that reads back as the same value, as the standard's to_chars gives: the
// fewest significant digits that round-trip, written plain or with an exponent, whichever is
// shorter (plain on a tie), so 100 is "100" and 1e+20 stays "1e+20".
template <class F>
  requires is_floating_point_v<F>
to_chars_result to_chars(char* first, char* last, F value) {
  char text[400];
  int length = 0;
  int digits = 1;
  for (; digits <= 17; ++digits) {
    length = snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (static_cast<F>(strtod(text, nullptr)) == value) break;
  }
  if (digits > 17) digits = 17;
  if (const char* e = strchr(text, 'e')) {
    // Without the trailing zeros %e keeps: "1.000e+02" is "1e+02" here.
    int exponent = atoi(e + 1);
    char plain[400];
    int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    int plainLength = snprintf(plain, sizeof plain, "%.*f", decimals, static_cast<double>(value));
    if (plainLength <= length) {
      memcpy(text, plain, static_cast<size_t>(plainLength) + 1);
      length = plainLength;
    }
  }
  if (length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

}  // namespace std
#endif
#endif
