// line_break_test.cpp: line breaking rules for Chinese, Latin and mixed text
#include "engine/render/line_break.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// One unit per CJK character, half a unit per ASCII one: widths are easy to reason about.
float Advance(char32_t c) { return c < 0x80 ? 0.5f : 1.0f; }

// Keeps the text and drops the widths. An empty text gives no lines at all, while a blank line
// between two breaks stays as an empty string.
std::vector<std::string> Lines(std::string_view text, float width) {
  std::vector<std::string> out;
  for (const TextLine& line : BreakLines(text, width, Advance)) out.push_back(line.text);
  return out;
}

struct Case {
  const char* name;
  const char* text;
  // Measured in Advance's units; 0 turns wrapping off, and explicit breaks still split.
  float width;
  std::vector<std::string> lines;
};

class LineBreakTest : public testing::TestWithParam<Case> {};

TEST_P(LineBreakTest, BreaksAsExpected) {
  const Case& c = GetParam();
  EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.name;
}

// Two rows traced: "hello big" is 9 × 0.5 = 4.5 and fits in 5, while adding " world" would make
// 7.5. In "一二三。" the full stop may not start a line, so 三 moves down with it although it would
// have fitted above.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreakTest,
    testing::Values(
        Case{"empty", "", 4, {}}, Case{"fits", "你好", 4, {"你好"}},
        Case{"chinese between any characters", "一二三四五六七", 3, {"一二三", "四五六", "七"}},
        Case{"no wrap width", "一二三四五六七", 0, {"一二三四五六七"}},
        Case{"explicit breaks", "一\n二三\n\n四", 10, {"一", "二三", "", "四"}},
        Case{"explicit break without wrapping", "ab\r\ncd", 0, {"ab", "cd"}},
        Case{"trailing newline", "一\n", 10, {"一", ""}},
        Case{"latin at spaces", "the cat sat", 3, {"the", "cat", "sat"}},
        Case{"latin keeps words", "hello big world", 5, {"hello big", "world"}},
        Case{"long word by character", "abcdefghij", 2, {"abcd", "efgh", "ij"}},
        Case{"mixed", "我有apple和pear", 4, {"我有", "apple和", "pear"}},
        Case{"closing punctuation pulls the last character down", "一二三。", 3, {"一二", "三。"}},
        Case{"two closing marks stay together", "一二三！”", 3, {"一二", "三！”"}},
        Case{"ellipsis and dash", "一二三……", 3, {"一二", "三……"}},
        Case{"comma after a latin word", "aaaa,", 2, {"aaa", "a,"}},
        Case{"opening quote not at a line end", "一二“三”", 3, {"一二", "“三”"}},
        Case{"opening bracket not at a line end", "一二《书》", 3, {"一二", "《书》"}},
        Case{"dialogue", "他说：“你好。”", 4, {"他说：", "“你", "好。”"}},
        Case{"ascii punctuation", "Hi, you! ok", 2.5f, {"Hi,", "you!", "ok"}},
        Case{"space runs hang", "ab    cd", 1, {"ab", "cd"}},
        Case{"one wide unit alone", "一", 0.5f, {"一"}}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        // Test names may hold letters, digits and underscores. The cast matters because isalnum is
        // undefined for negative char values. Names must still differ after the replacement.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// "ab cd" is 5 × 0.5 = 2.5; with the space after it the line would be 3.0, over the 2.6 allowed.
TEST(LineBreak, WidthsLeaveOutTrailingSpaces) {
  auto lines = BreakLines("ab cd ef", 2.6f, Advance);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "ab cd");
  EXPECT_FLOAT_EQ(lines[0].width, 2.5f);
  EXPECT_FLOAT_EQ(lines[1].width, 1.0f);
}

TEST(LineBreak, NoLineIsWiderThanAllowedUnlessOneUnit) {
  std::string text = "这是一个很长的段落，有“引号”和标点。Some English words, too! 还有……结尾。";
  for (float width : {1.0f, 2.0f, 3.5f, 7.0f, 12.0f}) {
    std::string joined;
    for (const TextLine& line : BreakLines(text, width, Advance)) {
      EXPECT_LE(line.width, width + 2.0f) << line.text;  // at most a pulled-down pair over
      // Decoded first, because the first byte of a UTF-8 line is not its first character.
      std::u32string cps = DecodeUtf8(line.text);
      ASSERT_FALSE(cps.empty());
      // Checked from width 3 up: a line one unit wide has no room for both a character and its
      // mark.
      EXPECT_FALSE(IsClosingPunctuation(cps.front()) && width >= 3) << line.text;
      EXPECT_FALSE(IsOpeningPunctuation(cps.back()) && width >= 3) << line.text;
      joined += line.text;
    }
    // Line ends swallow spaces, so both sides are compared without them; what is left must match
    // in content and order.
    std::string compact;
    for (char ch : text) {
      if (ch != ' ') compact += ch;
    }
    std::string joinedCompact;
    for (char ch : joined) {
      if (ch != ' ') joinedCompact += ch;
    }
    EXPECT_EQ(joinedCompact, compact) << "nothing lost at width " << width;
  }
}

TEST(LineBreak, Utf8RoundTripAndMalformedBytes) {
  // The sequences here run from one to four bytes.
  std::string text = "a你🍵é";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // The literal is split because "\xffb" would read the b as another hex digit. The bad byte
  // becomes one U+FFFD and the b after it survives.
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  // A three-byte character cut short: each stray byte gives its own U+FFFD.
  EXPECT_EQ(DecodeUtf8("\xe4\xbd"), (std::u32string{0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace mv
