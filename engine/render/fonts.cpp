// fonts.cpp: font discovery (overrides, fontconfig, Debian paths), opened faces and font metrics
#include "engine/render/fonts.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/line_break.h"

namespace mv {
namespace {

// Finds the font files, opens them through SDL_ttf and answers measurements from cached values.
// Overrides, the environment, fontconfig and fixed paths feed LocateFonts, which State::Load runs
// on the first query that needs fonts; the FontLibrary methods then share that one State.
// Measuring and drawing use the same regular and bold faces, so the size a face is set to is
// shared state that Face keeps track of. TtfMetrics turns advances into wrapped layouts and keeps
// them until the generation number moves, which happens when Close runs.
constexpr int kReferenceSize = 256;
constexpr char kDebianRegular[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr char kDebianBold[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr char kDebianEmoji[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr long kDebianScIndex = 2;  // JP, KR, SC, TC, HK in the collections

// The function-local static is built on the first call, so overrides can be set from start-up code
// whatever the order of other globals.
FontFiles& Overrides() {
  static FontFiles overrides;
  return overrides;
}

// The error_code overload reports a failed lookup as false instead of throwing, so a path that
// cannot be examined counts as absent.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The last '#' splits the path from the face index: "a.ttc#2" gives a.ttc and 2, while "a.ttf"
// keeps index 0. An unset or empty variable gives an empty path, which Pick reads as not given.
FontFile FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::string text = value;
  FontFile file{text, 0};
  if (size_t hash = text.rfind('#'); hash != std::string::npos) {
    file.path = text.substr(0, hash);
    file.index = std::atol(text.c_str() + hash + 1);
  }
  return file;
}

// fontconfig answers with its best substitute when the family is missing, so the family of the
// match is checked.
// A browser has no fontconfig: the page names its fonts in the environment variables.
FontFile Match(const char* pattern, const char* family, bool wantBold) {
#ifdef __EMSCRIPTEN__
  (void)pattern, (void)family, (void)wantBold;
  return {};
#else
  if (!FcInit()) return {};
  FontFile found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return {};
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  if (match) {
    bool familyOk = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, for example localised ones, so the loop goes through
    // them until fontconfig has no more.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (std::string(reinterpret_cast<char*>(name)).find(family) != std::string::npos) {
        familyOk = true;
      }
    }
    int weight = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcChar8* file = nullptr;
    int index = 0;
    // A bold request can be answered with a lighter face of the right family. Turning that down
    // leaves the result empty, so Pick goes on to the Debian bold file.
    if (familyOk && (!wantBold || weight >= FC_WEIGHT_BOLD) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The strings belong to the match pattern, so the path is copied into found before the
      // pattern is destroyed.
      found = {reinterpret_cast<char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return found;
#endif
}

// The first source that gives a path wins. An override or environment path is taken without
// looking for the file, so the search does not replace a mistyped one; fontconfig and Debian paths
// must exist. An empty result means not found.
FontFile Pick(const FontFile& override, const char* env, const char* pattern, const char* family,
              bool bold, const char* debianPath, long debianIndex) {
  if (!override.path.empty()) return override;
  if (FontFile fromEnv = FromEnvironment(env); !fromEnv.path.empty()) return fromEnv;
  if (FontFile matched = Match(pattern, family, bold); Exists(matched.path)) return matched;
  if (Exists(debianPath)) return {debianPath, debianIndex};
  return {};
}

}  // namespace

FontFiles LocateFonts() {
  const FontFiles& o = Overrides();
  FontFiles files;
  files.regular = Pick(o.regular, "MARIVELLE_FONT_REGULAR", "Noto Sans CJK SC", "Noto Sans CJK",
                       false, kDebianRegular, kDebianScIndex);
  files.bold = Pick(o.bold, "MARIVELLE_FONT_BOLD", "Noto Sans CJK SC:bold", "Noto Sans CJK", true,
                    kDebianBold, kDebianScIndex);
  files.emoji = Pick(o.emoji, "MARIVELLE_FONT_EMOJI", "Noto Color Emoji", "Noto Color Emoji", false,
                     kDebianEmoji, 0);
#ifndef __EMSCRIPTEN__
  // Nothing else asks fontconfig anything: its configuration and mapped caches go (FcInit
  // reads them again on a reload).
  FcFini();
#endif
  return files;
}

// The overrides are stored before the reload. Reload itself only closes the fonts, and the next
// query runs LocateFonts with the new values.
void SetFontOverrides(const FontFiles& files) {
  Overrides() = files;
  Fonts().Reload();
}

// Close clears loaded so that the next query searches again, but leaves ttfReady alone: SDL_ttf
// stays started across reloads and is shut down in the FontLibrary destructor.
struct FontLibrary::State {
  bool loaded = false, ttfReady = false;
  FontFiles files;
  bool hasText = false, hasEmoji = false, boldIsFake = false;
  // One face per style, set to each size as it is asked for: a face holds its tables once,
  // however many sizes are drawn. Measuring borrows it at the reference size and puts the
  // size back, so a face handed out for drawing keeps its size.
  TTF_Font* face[2] = {nullptr, nullptr};
  // The size each face is set to now, 0 until the first attempt to open it. Face compares against
  // it, and Advance uses it to put a borrowed face back.
  int faceSize[2] = {0, 0};
  TTF_Font* emoji = nullptr;
  std::unordered_map<char32_t, float> advance[2];  // at kReferenceSize, [bold]
  std::unordered_map<char32_t, bool> drawsAsEmoji;
  float lineSkip = 0;  // at kReferenceSize
  unsigned generation = 0;

  TTF_Font* Open(const FontFile& file, int size) {
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
  }

  void Load() {
    if (loaded) return;
    // Set before the work, so a failed start or a missing font is logged once and not searched for
    // again with every glyph, until Close clears it.
    loaded = true;
    if (!ttfReady) {
      if (TTF_Init() != 0) {
        LogError(std::string("fonts: SDL_ttf failed to start: ") + TTF_GetError());
        return;
      }
      ttfReady = true;
    }
    files = LocateFonts();
    TTF_Font* probe = files.regular.path.empty() ? nullptr : Open(files.regular, kReferenceSize);
    hasText = probe != nullptr;
    if (hasText) {
      lineSkip = static_cast<float>(TTF_FontLineSkip(probe));
      // The probe is kept as the regular face, already at the reference size, so measuring can use
      // it without opening the file again.
      face[0] = probe;
      faceSize[0] = kReferenceSize;
    } else {
      LogError("fonts: Noto Sans CJK not found" +
               (files.regular.path.empty() ? std::string() : " at " + files.regular.path) +
               " (install the fonts-noto-cjk package, or set MARIVELLE_FONT_REGULAR); "
               "text will not be drawn");
    }
    boldIsFake = files.bold.path.empty();
    if (!files.emoji.path.empty()) emoji = Open(files.emoji, kEmojiSize);
    hasEmoji = emoji != nullptr;
    if (!hasEmoji) {
      LogError("fonts: Noto Color Emoji not found" +
               (files.emoji.path.empty() ? std::string() : " at " + files.emoji.path) +
               " (install the fonts-noto-color-emoji package, or set MARIVELLE_FONT_EMOJI); "
               "emoji will not be drawn");
    }
  }

  // The style's face opened at `size`: the bold file, else the regular one emboldened.
  TTF_Font* OpenStyle(bool bold, int size) {
    TTF_Font* font = Open(bold && !boldIsFake ? files.bold : files.regular, size);
    if (!font && bold) font = Open(files.regular, size);
    if (font && bold && boldIsFake) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
  }

  // Font pointers handed out earlier are invalid after this. The measurements go with the faces
  // because another file may have other advances and glyphs, and the new generation tells caches
  // outside this struct to do the same.
  void Close() {
    for (int b = 0; b < 2; ++b) {
      if (face[b]) TTF_CloseFont(face[b]);
      face[b] = nullptr;
      faceSize[b] = 0;
    }
    if (emoji) TTF_CloseFont(emoji);
    emoji = nullptr;
    advance[0].clear();
    advance[1].clear();
    drawsAsEmoji.clear();
    hasText = hasEmoji = false;
    loaded = false;
    ++generation;
  }
};

FontLibrary::FontLibrary() : state_(new State) {}
FontLibrary::~FontLibrary() {
  // Faces have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  state_->Close();
  if (state_->ttfReady) TTF_Quit();
  delete state_;
}

bool FontLibrary::HasText() {
  state_->Load();
  return state_->hasText;
}

bool FontLibrary::HasEmoji() {
  state_->Load();
  return state_->hasEmoji;
}

// The style's face at `size`; null when it cannot be opened or sized.
TTF_Font* FontLibrary::Face(bool bold, int size) {
  State& s = *state_;
  s.Load();
  if (!s.hasText) return nullptr;
  int b = bold ? 1 : 0;
  // Load has already opened the regular face; the bold one is opened here on first use, directly
  // at the wanted size.
  if (!s.face[b]) {
    s.face[b] = s.OpenStyle(bold, size);
    s.faceSize[b] = size;
  }
  // Setting a size flushes the rendered glyphs, so it is done only on a change. If it fails,
  // faceSize keeps the old value and the caller gets null rather than a face at the wrong size.
  if (s.face[b] && s.faceSize[b] != size && TTF_SetFontSize(s.face[b], size) == 0) s.faceSize[b] = size;
  return s.faceSize[b] == size ? s.face[b] : nullptr;
}

TTF_Font* FontLibrary::Text(int pixelSize, bool bold) { return Face(bold, std::clamp(pixelSize, 1, 1024)); }

TTF_Font* FontLibrary::Emoji() {
  state_->Load();
  return state_->emoji;
}

bool FontLibrary::DrawsAsEmoji(char32_t c) {
  State& s = *state_;
  s.Load();
  // ASCII stays with the text font whatever the emoji font contains, and skips the cache.
  if (!s.hasEmoji || c < 0x80) return false;
  auto it = s.drawsAsEmoji.find(c);
  if (it != s.drawsAsEmoji.end()) return it->second;
  // Whether a face has a glyph does not depend on its size.
  TTF_Font* text = s.face[0] ? s.face[0] : Face(false, kReferenceSize);
  // The text font wins when both have the glyph, so such a symbol takes the text colour. Without a
  // text face the emoji font alone decides.
  bool emoji = (!text || !TTF_GlyphIsProvided32(text, c)) && TTF_GlyphIsProvided32(s.emoji, c);
  s.drawsAsEmoji[c] = emoji;
  return emoji;
}

float FontLibrary::Advance(char32_t c, bool bold, float fontSize) {
  State& s = *state_;
  s.Load();
  // Without fonts a rough width stands in: at size 20 an ASCII character is 11 wide and any other
  // 20.
  if (!s.hasText) return c < 0x80 ? 0.55f * fontSize : fontSize;
  // Joiners and variation selectors take no room.
  if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return 0;
  // Each style stores an advance once, at the reference size, and every font size scales it: a
  // stored 128 at size 32 gives 128 * 32 / 256 = 16.
  auto& cache = s.advance[bold ? 1 : 0];
  auto it = cache.find(c);
  if (it == cache.end()) {
    int adv = 0;
    float value = 0;
    if (DrawsAsEmoji(c)) {
      TTF_GlyphMetrics32(s.emoji, c, nullptr, nullptr, nullptr, nullptr, &adv);
      // The emoji face stays at 109 pixels, so its advance is brought to the reference size first:
      // 109 becomes 256, which is 32 at font size 32.
      value = adv * static_cast<float>(kReferenceSize) / kEmojiSize;
    } else {
      int b = bold ? 1 : 0, before = s.faceSize[b];
      if (TTF_Font* font = Face(bold, kReferenceSize)) {
        TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &adv);
        value = static_cast<float>(adv);
        // A size of 0 means no face was open before, so there is nothing to restore.
        if (before) Face(bold, before);
      }
    }
    it = cache.emplace(c, value).first;
  }
  return it->second * fontSize / kReferenceSize;
}

float FontLibrary::LineHeight(float fontSize) {
  state_->Load();
  if (!state_->hasText) return 1.45f * fontSize;
  return state_->lineSkip * fontSize / kReferenceSize;
}

// SDL_ttf flushes a face's rendered glyphs whenever its size is set, to the same size too.
void FontLibrary::ReleaseGlyphs() {
  State& s = *state_;
  for (int b = 0; b < 2; ++b) {
    if (s.face[b] && s.faceSize[b]) TTF_SetFontSize(s.face[b], s.faceSize[b]);
  }
  if (s.emoji) TTF_SetFontSize(s.emoji, kEmojiSize);
}

void FontLibrary::Reload() { state_->Close(); }
unsigned FontLibrary::Generation() const { return state_->generation; }

FontLibrary& Fonts() {
  static FontLibrary library;
  return library;
}

namespace {

class TtfMetrics : public TextMetrics {
 public:
  TextLayout Layout(std::string_view text, float fontSize, bool bold, float maxWidth,
                    float lineSpacing) override {
    FontLibrary& fonts = Fonts();
    // This call also loads the fonts after a reload. Fallback layouts return here and never enter
    // the cache.
    if (!fonts.HasText()) {
      return FallbackTextMetrics().Layout(text, fontSize, bold, maxWidth, lineSpacing);
    }
    // UI layout asks every frame; the same question gets the same answer.
    if (generation_ != fonts.Generation()) {
      cache_.clear();
      generation_ = fonts.Generation();
    }
    // The key holds every argument that affects the result, compared exactly, so an animated font
    // size makes an entry for each value.
    Key key{std::string(text), fontSize, bold, maxWidth, lineSpacing};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    TextLayout layout;
    layout.lines =
        BreakLines(text, maxWidth, [&](char32_t c) { return fonts.Advance(c, bold, fontSize); });
    layout.lineHeight = fonts.LineHeight(fontSize) * lineSpacing;
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    // Empty text has no lines and therefore height 0.
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    // Text that keeps changing, such as a counter, would grow the map without end, so it is
    // emptied once it holds more than 1024 layouts.
    if (cache_.size() > 1024) cache_.clear();
    cache_.emplace(std::move(key), layout);
    return layout;
  }

 private:
  struct Key {
    std::string text;
    float size;
    bool bold;
    float maxWidth, spacing;
    bool operator<(const Key& o) const {
      return std::tie(text, size, bold, maxWidth, spacing) <
             std::tie(o.text, o.size, o.bold, o.maxWidth, o.spacing);
    }
  };
  std::map<Key, TextLayout> cache_;
  unsigned generation_ = 0;
};

}  // namespace

TextMetrics& FontMetrics() {
  static TtfMetrics metrics;
  return metrics;
}

}  // namespace mv
