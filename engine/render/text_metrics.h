// text_metrics.h: how big a text is, so labels can wrap and layouts can size to content
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct TextLine {
  std::string text;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // of the whole block
  float lineHeight = 0;
};

// Measures with the real fonts; sizes in the same unit as fontSize (pixels or canvas units).
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Lays out `text` in lines no wider than maxWidth (maxWidth <= 0: no wrapping; explicit
  // line breaks always break).
  virtual TextLayout Layout(std::string_view text, float fontSize, bool bold, float maxWidth,
                            float lineSpacing = 1) = 0;
};

// The installed metrics (the renderer installs the font-backed one; a rough fixed-advance
// one is used until then, e.g. in unit tests without fonts).
TextMetrics& Metrics();
void InstallMetrics(TextMetrics* metrics);  // null puts the fallback back
// The fixed-advance fallback: fontSize per CJK (non-ASCII) character, 0.55 x fontSize per ASCII
// one, lines 1.45 x fontSize apart.
TextMetrics& FallbackTextMetrics();

}  // namespace mv
