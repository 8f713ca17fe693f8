// graphemes.h: visible characters of UTF-8 text (an emoji sequence, a flag, a letter with its marks)
//
// Text fields delete and cut whole visible characters: a ZWJ family emoji, a flag made of two
// regional indicators, a keycap, a letter with combining marks or a skin-tone modifier each
// count as one. The rules are the parts of Unicode's extended grapheme clusters that such text
// meets (marks, variation selectors, modifiers, tags, ZWJ between pictographs, indicator pairs).
#pragma once
#include <string>
#include <string_view>

namespace mv {

// Where the visible character that ends at byte `end` of `s` begins (0 when end is 0).
size_t PreviousGraphemeStart(std::string_view s, size_t end);
// s without its last visible character.
void PopGrapheme(std::string& s);
// The longest run of whole visible characters from the start of s with at most `codePoints`
// code points.
std::string GraphemePrefix(std::string_view s, int codePoints);

}  // namespace mv
