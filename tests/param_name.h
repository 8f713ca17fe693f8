// param_name.h: readable names for parameterised tests, made from each case's plain fields
//
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, testing::Values(...), mv::test::CaseName{});
// names each case after its place in the list and its numbers, enums and ASCII words:
// "2_720_1280_203", "0_granules_first". They read the same in every build (the native one and
// the node one), where gtest's default shows a case only by its index.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace mv::test {
namespace detail {

// Converts to a reference of any field type: only counts an aggregate's fields, never runs.
struct AnyField {
  template <class T>
  operator T&() const;
};

template <class T, class... Taken>
constexpr int FieldCount() {
  if constexpr (requires { T{Taken{}..., AnyField{}}; }) return FieldCount<T, Taken..., AnyField>();
  else return sizeof...(Taken);
}

// The fields of a case as a tuple of references (aggregates of up to eight fields).
template <class T>
auto Fields(const T& v) {
  constexpr int n = FieldCount<T>();
  if constexpr (n == 1) { const auto& [a] = v; return std::tie(a); }
  else if constexpr (n == 2) { const auto& [a, b] = v; return std::tie(a, b); }
  else if constexpr (n == 3) { const auto& [a, b, c] = v; return std::tie(a, b, c); }
  else if constexpr (n == 4) { const auto& [a, b, c, d] = v; return std::tie(a, b, c, d); }
  else if constexpr (n == 5) { const auto& [a, b, c, d, e] = v; return std::tie(a, b, c, d, e); }
  else if constexpr (n == 6) { const auto& [a, b, c, d, e, f] = v; return std::tie(a, b, c, d, e, f); }
  else if constexpr (n == 7) { const auto& [a, b, c, d, e, f, g] = v; return std::tie(a, b, c, d, e, f, g); }
  else if constexpr (n == 8) { const auto& [a, b, c, d, e, f, g, h] = v; return std::tie(a, b, c, d, e, f, g, h); }
  else return std::tie();
}

// A number as a name may hold it: "-0.5" is "m0p5".
inline std::string NumberPart(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  std::string out;
  for (const char* c = text; *c; ++c) out += *c == '-' ? "m" : *c == '.' ? "p" : std::string(1, *c);
  return out;
}

// ASCII letters and digits, words joined by '_'; other characters (Chinese text) are left out.
inline std::string WordsPart(std::string_view s) {
  std::string out;
  bool gap = false;
  for (unsigned char c : s) {
    bool keep = c < 0x80 && std::isalnum(c);
    if (keep && gap && !out.empty()) out += '_';
    if (keep) out += static_cast<char>(c);
    gap = !keep;
  }
  return out;
}

template <class F>
void AppendPart(std::string& name, const F& field) {
  std::string part;
  if constexpr (std::is_enum_v<F>) part = NumberPart(static_cast<double>(static_cast<long long>(field)));
  else if constexpr (std::is_arithmetic_v<F>) part = NumberPart(static_cast<double>(field));
  else if constexpr (std::is_convertible_v<const F&, std::string_view>) part = WordsPart(field);
  // Lists, pointers and nested cases stay out of the name.
  if (!part.empty()) name += "_" + part;
}

}  // namespace detail

struct CaseName {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& info) const {
    std::string name = std::to_string(info.index);
    if constexpr (std::is_arithmetic_v<P> || std::is_enum_v<P> || std::is_convertible_v<const P&, std::string_view>) {
      detail::AppendPart(name, info.param);
    } else if constexpr (std::is_aggregate_v<P>) {
      std::apply([&](const auto&... field) { (detail::AppendPart(name, field), ...); }, detail::Fields(info.param));
    }
    return name;
  }
};

}  // namespace mv::test
