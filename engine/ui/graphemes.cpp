// graphemes.cpp: finding where a visible character begins, walking back through UTF-8
#include "engine/ui/graphemes.h"

namespace mv {

namespace {

constexpr char32_t kZwj = 0x200D;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point that ends at byte `end` (> 0), and the byte where it starts.
char32_t PreviousCodePoint(std::string_view s, size_t end, size_t& start) {
  start = end - 1;
  while (start > 0 && end - start < 4 && IsContinuation(static_cast<unsigned char>(s[start]))) --start;
  auto b0 = static_cast<unsigned char>(s[start]);
  char32_t cp = b0 < 0x80 ? b0 : (b0 & 0xE0) == 0xC0 ? b0 & 0x1F : (b0 & 0xF0) == 0xE0 ? b0 & 0x0F : b0 & 0x07;
  for (size_t i = start + 1; i < end; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Code points that belong to the character before them: combining marks, variation selectors,
// skin-tone modifiers, emoji tags, the keycap mark and the zero-width non-joiner.
bool IsExtend(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || In(c, 0x0610, 0x061A) ||
         In(c, 0x064B, 0x065F) || c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) ||
         In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || c == 0x200C || In(c, 0x20D0, 0x20FF) ||
         In(c, 0x3099, 0x309A) || In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || In(c, 0x1F3FB, 0x1F3FF) ||
         In(c, 0xE0020, 0xE007F) || In(c, 0xE0100, 0xE01EF);
}

bool IsRegionalIndicator(char32_t c) { return In(c, 0x1F1E6, 0x1F1FF); }

// Pictographs that a ZWJ joins into one emoji (people, hearts, objects, symbols).
bool IsPictographic(char32_t c) {
  return c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
         In(c, 0x2194, 0x21AA) || In(c, 0x2300, 0x23FF) || c == 0x24C2 || In(c, 0x25AA, 0x25FE) ||
         In(c, 0x2600, 0x27BF) || In(c, 0x2934, 0x2935) || In(c, 0x2B05, 0x2B55) || c == 0x3030 ||
         c == 0x303D || c == 0x3297 || c == 0x3299 || In(c, 0x1F000, 0x1FAFF);
}

// The base code point of the character ending at `end`, skipping what extends it; `start` is
// where the base begins.
char32_t BaseBefore(std::string_view s, size_t end, size_t& start) {
  char32_t c = PreviousCodePoint(s, end, start);
  while ((IsExtend(c) || c == kZwj) && start > 0) c = PreviousCodePoint(s, start, start);
  return c;
}

}  // namespace

size_t PreviousGraphemeStart(std::string_view s, size_t end) {
  if (end == 0) return 0;
  size_t start = 0;
  char32_t last = PreviousCodePoint(s, end, start);
  if (IsRegionalIndicator(last)) {
    // Indicators pair up from the start of their run: an odd one out stands alone.
    int run = 1;
    for (size_t pos = start, before = 0; pos > 0 && IsRegionalIndicator(PreviousCodePoint(s, pos, before)); pos = before) ++run;
    if (run % 2 == 0) PreviousCodePoint(s, start, start);
    return start;
  }
  char32_t base = BaseBefore(s, end, start);
  // Pictographs joined by a ZWJ are one emoji: 👩‍💻, 👨‍👩‍👧.
  while (start > 0 && IsPictographic(base)) {
    size_t zwjStart = 0;
    if (PreviousCodePoint(s, start, zwjStart) != kZwj || zwjStart == 0) break;
    size_t before = 0;
    char32_t previous = BaseBefore(s, zwjStart, before);
    if (!IsPictographic(previous)) break;
    base = previous;
    start = before;
  }
  return start;
}

void PopGrapheme(std::string& s) { s.resize(PreviousGraphemeStart(s, s.size())); }

std::string GraphemePrefix(std::string_view s, int codePoints) {
  size_t end = 0;
  for (int seen = 0; end < s.size(); ++end)
    if (!IsContinuation(static_cast<unsigned char>(s[end])) && seen++ == codePoints) break;
  // Back from the end to the first boundary at or before the cut, so no character is split.
  size_t boundary = s.size();
  while (boundary > end) boundary = PreviousGraphemeStart(s, boundary);
  return std::string(s.substr(0, boundary));
}

}  // namespace mv
