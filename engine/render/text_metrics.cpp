// text_metrics.cpp: the installed text metrics and the fixed-advance fallback used without fonts
#include "engine/render/text_metrics.h"

#include <algorithm>

#include "engine/render/line_break.h"

namespace mv {
namespace {

// Close to Noto Sans CJK, so layouts made before the fonts load are roughly right.
constexpr float kFallbackLineHeight = 1.45f;

class FallbackMetrics : public TextMetrics {
 public:
  TextLayout Layout(std::string_view text, float fontSize, bool /*bold*/, float maxWidth,
                    float lineSpacing) override {
    TextLayout layout;
    layout.lines = BreakLines(
        text, maxWidth, [fontSize](char32_t c) { return c < 0x80 ? 0.55f * fontSize : fontSize; });
    layout.lineHeight = fontSize * kFallbackLineHeight * lineSpacing;
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
  }
};

TextMetrics*& Installed() {
  static TextMetrics* installed = nullptr;
  return installed;
}

}  // namespace

TextMetrics& FallbackTextMetrics() {
  static FallbackMetrics fallback;
  return fallback;
}

TextMetrics& Metrics() { return Installed() ? *Installed() : FallbackTextMetrics(); }

void InstallMetrics(TextMetrics* metrics) { Installed() = metrics; }

}  // namespace mv
