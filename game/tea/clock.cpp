// clock.cpp: local date-time text and spans for the idle earnings
#include "game/tea/clock.h"

#include <cstdio>

namespace TeaClock {
namespace {
// Supplies the current time, its text form and the length of a span. Now answers with g_now while
// g_fixed is set, so SetNow and UseSystemClock switch the source for all callers at once. Format
// and Parse both work in local time, so a text read back under another time zone gives another
// instant.
bool g_fixed = false;
std::time_t g_now = 0;
}  // namespace

std::time_t Now() { return g_fixed ? g_now : std::time(nullptr); }

void SetNow(std::time_t now) {
  g_fixed = true;
  g_now = now;
}

void UseSystemClock() { g_fixed = false; }

std::string Format(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<std::time_t> Parse(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  // %n stores how many characters were read and does not count among the six values; comparing it
  // with the length rejects trailing text.
  if (static_cast<size_t>(used) != text.size()) return std::nullopt;
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;  // let the library decide daylight saving for that date
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

Span SpanBetween(std::time_t from, std::time_t to) {
  long long secs = static_cast<long long>(to) - static_cast<long long>(from);
  Span span;
  // 93825 seconds give 1 day, 2 hours and 3 minutes, and the remaining 45 seconds are dropped; -90
  // seconds give -1 minute.
  span.days = secs / 86400;
  span.hours = static_cast<int>((secs / 3600) % 24);
  span.minutes = static_cast<int>((secs / 60) % 60);
  return span;
}

}  // namespace TeaClock
