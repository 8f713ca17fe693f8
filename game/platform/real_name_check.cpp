// real_name_check.cpp: identity-number form checks; pure, never logs the number
#include "game/platform/real_name_check.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr std::string_view kRegionPrefixes =
    "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65"
    "x71x81x82x91";
constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::array<char, 11> kCheckCharacters = {'1', '0', 'x', '9', '8', '7',
                                                   '6', '5', '4', '3', '2'};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A 64-bit integer text: optional surrounding white space, an optional sign, decimal digits.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulated as a negative number so that the minimum value fits.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const int digit = c - '0';
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    if (value == kMin) return std::nullopt;
    value = -value;
  }
  return value;
}

bool HasRegionPrefix(std::string_view id) {
  return id.size() >= 2 && kRegionPrefixes.find(id.substr(0, 2)) != std::string_view::npos;
}

// Digits only; the callers have checked that already.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace

bool CheckIDCard18(std::string_view idNumber) {
  if (idNumber.size() < 18) return false;
  const auto leading = ParseInt64(idNumber.substr(0, 17));
  if (!leading || *leading < 10'000'000'000'000'000) return false;
  std::string whole(idNumber);
  for (char& c : whole) {
    if (c == 'x' || c == 'X') c = '0';
  }
  if (!ParseInt64(whole)) return false;
  if (!HasRegionPrefix(idNumber)) return false;
  // 10^16 <= n < 10^17 over 17 characters: all of them are digits.
  const std::string_view birth = idNumber.substr(6, 8);
  if (!IsDate(Number(birth.substr(0, 4)), Number(birth.substr(4, 2)), Number(birth.substr(6, 2)))) {
    return false;
  }
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += kWeights[i] * (idNumber[i] - '0');
  char last = idNumber[17];
  if (last >= 'A' && last <= 'Z') last = static_cast<char>(last - 'A' + 'a');
  return last == kCheckCharacters[sum % 11];
}

bool CheckIDCard15(std::string_view id) {
  const auto number = ParseInt64(id);
  if (!number || *number < 100'000'000'000'000) return false;
  if (!HasRegionPrefix(id)) return false;
  // Surrounding white space or a sign may have passed the parse; the date must be digits.
  if (id.size() < 12) return false;
  const std::string_view birth = id.substr(6, 6);
  if (!AllDigits(birth)) return false;
  // Fifteen-digit numbers were issued to people born in the 1900s.
  return IsDate(1900 + Number(birth.substr(0, 2)), Number(birth.substr(2, 2)),
                Number(birth.substr(4, 2)));
}

bool CheckIDCard(std::string_view id) { return CheckIDCard18(id) || CheckIDCard15(id); }

}  // namespace game
