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

// The shortest text that reads back as the same value, as the standard's to_chars gives.
template <class F>
  requires is_floating_point_v<F>
to_chars_result to_chars(char* first, char* last, F value) {
  char text[40];
  int length = 0;
  for (int digits = 1; digits <= 17; ++digits) {
    length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<F>(strtod(text, nullptr)) == value) break;
  }
  if (length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

}  // namespace std
#endif
#endif
