// clock.h: the local wall clock the idle earnings read, with a settable "now" for tests
#pragma once
#include <ctime>
#include <optional>
#include <string>

namespace TeaClock {

// Seconds since the epoch; the system clock unless a fixed time was set.
std::time_t Now();
// Tests: every Now() returns `now` until UseSystemClock().
void SetNow(std::time_t now);
void UseSystemClock();

// Local date and time as "yyyy/M/d H:mm:ss" (month, day and hour without leading zeros).
std::string Format(std::time_t t);
// The inverse of Format; nullopt when the text is not in that form.
std::optional<std::time_t> Parse(const std::string& text);

// A span cut into whole days, hours (0..23) and minutes (0..59); all negative for a
// negative span, as the parts of a signed duration truncate toward zero.
struct Span {
  long long days = 0;
  int hours = 0;
  int minutes = 0;
};
Span SpanBetween(std::time_t from, std::time_t to);

}  // namespace TeaClock
