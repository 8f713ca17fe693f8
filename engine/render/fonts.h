// fonts.h: finding and opening the CJK and colour-emoji fonts, and the metrics measured with them
#pragma once
#include <string>

#include "engine/render/text_metrics.h"

typedef struct _TTF_Font TTF_Font;

namespace mv {

struct FontFile {
  std::string path;  // empty: not found
  long index = 0;    // face inside a .ttc collection
  bool operator==(const FontFile&) const = default;
};

struct FontFiles {
  FontFile regular, bold, emoji;
};

// Where the fonts are: an override (SetFontOverrides, else the environment variables
// MARIVELLE_FONT_REGULAR / MARIVELLE_FONT_BOLD / MARIVELLE_FONT_EMOJI, "path" or "path#index")
// is used as given; otherwise fontconfig ("Noto Sans CJK SC", "Noto Color Emoji"), then the
// known Debian paths. A missing bold face is left empty (the regular one is emboldened).
FontFiles LocateFonts();
// Empty fields mean "search"; reloads the fonts.
void SetFontOverrides(const FontFiles& files);

// The process's fonts, opened on first use. Sizes are whole pixels.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool HasText();
  bool HasEmoji();
  // The style's face set to `pixelSize`, until the next call asks for another size (measuring
  // does not change it); null when the fonts are missing.
  TTF_Font* Text(int pixelSize, bool bold);
  // At the font's own bitmap size (kEmojiSize).
  TTF_Font* Emoji();
  static constexpr int kEmojiSize = 109;

  // Advance of one codepoint at fontSize, scaled from a large reference size so wrapping is
  // the same at every scale. Emoji the text font lacks are measured in the emoji font.
  float Advance(char32_t c, bool bold, float fontSize);
  bool DrawsAsEmoji(char32_t c);
  float LineHeight(float fontSize);
  // Drops the glyphs the faces keep from drawing (a colour emoji's is ~70 KB), for when the
  // texture made from them holds what was drawn.
  void ReleaseGlyphs();
  // Closes everything; the next use finds and opens the fonts again.
  void Reload();
  // Changes on every Reload, so caches of measurements know to start again.
  unsigned Generation() const;

 private:
  TTF_Font* Face(bool bold, int size);
  struct State;
  State* state_;
};

FontLibrary& Fonts();
// Metrics measured with Fonts(); falls back to FallbackTextMetrics() without fonts.
TextMetrics& FontMetrics();

}  // namespace mv
