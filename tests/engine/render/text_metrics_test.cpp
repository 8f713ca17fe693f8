// text_metrics_test.cpp: the fallback metrics and the font-backed ones
#include "engine/render/text_metrics.h"

#include <gtest/gtest.h>

#include "engine/render/fonts.h"

namespace mv {
namespace {

// Checks text layout through two sources of metrics. The fallback has fixed advances, so its sizes
// are compared with exact numbers; the font-backed one depends on the installed font, so it is
// checked by ratios and bounds, and skipped without one. A maximum width of 0 leaves the text on
// one line.
TEST(FallbackMetrics, FixedAdvances) {
  TextLayout layout = FallbackTextMetrics().Layout("ab你好", 20, false, 0, 1);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_FLOAT_EQ(layout.width, 2 * 11.0f + 2 * 20.0f);
  EXPECT_FLOAT_EQ(layout.height, layout.lineHeight);
  TextLayout wrapped = FallbackTextMetrics().Layout("一二三四", 10, false, 25, 2);
  EXPECT_EQ(wrapped.lines.size(), 2u);
  EXPECT_FLOAT_EQ(wrapped.lineHeight, 10 * 1.45f * 2);
  EXPECT_FLOAT_EQ(wrapped.height, 2 * wrapped.lineHeight);
}

TEST(FallbackMetrics, InstallAndRestore) {
  TextMetrics* before = &Metrics();
  InstallMetrics(&FallbackTextMetrics());
  EXPECT_EQ(&Metrics(), &FallbackTextMetrics());
  InstallMetrics(nullptr);
  EXPECT_EQ(&Metrics(), &FallbackTextMetrics());
  // The installed metrics outlive the test, so the earlier ones go back in; nullptr stands for the
  // fallback.
  InstallMetrics(before == &FallbackTextMetrics() ? nullptr : before);
}

TEST(FontMetrics, ScaleFreeAndWrapping) {
  if (!Fonts().HasText()) GTEST_SKIP() << "fonts-noto-cjk not installed";
  TextMetrics& m = FontMetrics();
  TextLayout small = m.Layout("你好，世界 hello", 20, false, 0, 1);
  TextLayout big = m.Layout("你好，世界 hello", 40, false, 0, 1);
  EXPECT_NEAR(big.width, 2 * small.width, 1e-3);
  EXPECT_GT(small.width, 5 * 20 * 0.9f);  // five CJK characters plus Latin
  EXPECT_GT(small.lineHeight, 20.0f);
  // A width of 90 holds four characters of 20 but not five, so ten break as 4 + 4 + 2.
  TextLayout wrapped = m.Layout("一二三四五六七八九十", 20, false, 20 * 4.5f, 1);
  EXPECT_EQ(wrapped.lines.size(), 3u);
  EXPECT_EQ(wrapped.lines[0].text, "一二三四");
  TextLayout bold = m.Layout("Hello", 20, true, 0, 1);
  EXPECT_GE(bold.width, m.Layout("Hello", 20, false, 0, 1).width);
}

}  // namespace
}  // namespace mv
