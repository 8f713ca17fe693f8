// line_break.cpp: greedy line breaking with CJK, word and punctuation rules
#include "engine/render/line_break.h"

namespace mv {

// Turns UTF-8 text into wrapped lines by decoding it to codepoints, splitting at newlines and
// filling each line greedily. BreakLines hands each paragraph to BreakParagraph, which measures
// the codepoints up front, asks BreakBefore where a break is allowed and passes finished ranges to
// Emit, which encodes them back. No state is kept between calls.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character. For E4 BD A0, E4 >> 4 is 14, so two follow, and the payloads 4, 3D and 20
    // combine to U+4F60.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra <= 0 ? c : (c & (0x3F >> extra));
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      ok = i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      if (ok) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a malformed sequence only one byte is skipped, so a valid character right behind it is
    // still found. A text ending in E4 BD gives two U+FFFD.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool IsBreakAnywhere(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
         (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsClosingPunctuation(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。！？、；：”’）》」』…—〉】〕．,.!?;:)";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
  static constexpr std::u32string_view kOpening = U"“‘（《「『〈【〔(";
  return kOpening.find(c) != std::u32string_view::npos;
}

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// May a line break just before cps[i]?
bool BreakBefore(const std::u32string& cps, size_t i) {
  // Needs i >= 1; BreakParagraph asks only for i > start.
  char32_t prev = cps[i - 1], cur = cps[i];
  if (IsSpace(cur)) return false;  // spaces hang at the end of the line instead
  // Tested before the ideograph rule, because full-width punctuation also counts as break-anywhere
  // and would otherwise be split from its text.
  if (IsClosingPunctuation(cur) || IsOpeningPunctuation(prev)) return false;
  return IsSpace(prev) || IsBreakAnywhere(prev) || IsBreakAnywhere(cur);
}

// Takes the range [from, to). Trailing spaces are cut before the widths are summed, and an empty
// range still adds a line, which keeps blank lines.
void Emit(std::vector<TextLine>& lines, const std::u32string& cps, const std::vector<float>& adv,
          size_t from, size_t to) {
  while (to > from && IsSpace(cps[to - 1])) --to;
  TextLine line;
  line.text = EncodeUtf8(std::u32string_view(cps).substr(from, to - from));
  for (size_t k = from; k < to; ++k) line.width += adv[k];
  lines.push_back(std::move(line));
}

void BreakParagraph(std::vector<TextLine>& lines, const std::u32string& cps, float maxWidth,
                    const std::function<float(char32_t)>& advance) {
  std::vector<float> adv(cps.size());
  // Measured once per codepoint, since those after a break are scanned again for the next line.
  for (size_t k = 0; k < cps.size(); ++k) adv[k] = advance(cps[k]);
  size_t n = cps.size(), start = 0, i = 0, lastBreak = 0;
  float width = 0;
  while (i < n) {
    if (i > start && BreakBefore(cps, i)) lastBreak = i;
    // A space is accepted even past the limit and trimmed later. The i == start case puts at least
    // one codepoint on each line, so the loop always advances.
    if (IsSpace(cps[i]) || maxWidth <= 0 || i == start || width + adv[i] <= maxWidth) {
      width += adv[i++];
      continue;
    }
    // With 10 per character and maxWidth 50, "ab cd ef" overflows at 'e', where lastBreak is 6,
    // giving "ab cd" and "ef". A lastBreak equal to start means no break was found.
    size_t at = lastBreak > start ? lastBreak : i;
    // A forced break inside a word still keeps punctuation on the side it belongs to.
    if (at == i && IsClosingPunctuation(cps[i]) && i - 1 > start) at = i - 1;
    // With 10 per character and maxWidth 30, "ab(c" becomes "ab" and "(c". The i - 1 > start test
    // keeps the finished line from being empty.
    if (at == i && IsOpeningPunctuation(cps[i - 1]) && i - 1 > start) at = i - 1;
    Emit(lines, cps, adv, start, at);
    start = at;
    while (start < n && IsSpace(cps[start])) ++start;
    i = lastBreak = start;
    width = 0;
  }
  Emit(lines, cps, adv, start, n);
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, float maxWidth,
                                 const std::function<float(char32_t)>& advance) {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  std::u32string paragraph;
  for (char32_t c : DecodeUtf8(text)) {
    // Dropped wherever it stands, so CRLF and LF text wrap alike.
    if (c == '\r') continue;
    if (c == '\n') {
      BreakParagraph(lines, paragraph, maxWidth, advance);
      paragraph.clear();
    } else {
      paragraph.push_back(c);
    }
  }
  // Runs even when nothing follows the last newline, so "a\n" gives two lines, the second empty.
  BreakParagraph(lines, paragraph, maxWidth, advance);
  return lines;
}

}  // namespace mv
