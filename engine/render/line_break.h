// line_break.h: where text may wrap (CJK, Latin words, punctuation rules), as a pure function
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text_metrics.h"

namespace mv {

// Codepoints of UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Ideographs, kana, hangul, full-width forms and emoji: a line may break on either side.
bool IsBreakAnywhere(char32_t c);
// Must not start a line (，。！？ ... and ASCII ,.!?;:).
bool IsClosingPunctuation(char32_t c);
// Must not end a line (“‘（《「『).
bool IsOpeningPunctuation(char32_t c);

// Splits text into lines no wider than maxWidth (maxWidth <= 0: only at "\n"), measuring each
// codepoint with `advance`. Trailing spaces of a wrapped line are dropped and take no width.
// A single unit wider than maxWidth still gets its own line. Empty text gives no lines.
std::vector<TextLine> BreakLines(std::string_view text, float maxWidth,
                                 const std::function<float(char32_t)>& advance);

}  // namespace mv
