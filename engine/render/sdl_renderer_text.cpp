// sdl_renderer_text.cpp: the SDL renderer's text blocks: laid-out lines rendered once into a
// cached texture, text runs in the label's colour and emoji runs in their own
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/render/line_break.h"
#include "engine/render/sdl_renderer_state.h"
#include "engine/render/surface_ops.h"

namespace mv {

using namespace sdl_render;

// Renders one line: text-font runs in `color`, emoji runs in their own colours.
SDL_Surface* SdlRenderer::State::RenderLine(const std::string& line, TTF_Font* font, int size, Color color) {
  FontLibrary& fonts = Fonts();
  std::u32string cps = DecodeUtf8(line);
  std::vector<SDL_Surface*> runs;
  size_t i = 0;
  while (i < cps.size()) {
    bool emoji = fonts.DrawsAsEmoji(cps[i]);
    size_t j = i + 1;
    while (j < cps.size() && (fonts.DrawsAsEmoji(cps[j]) == emoji || cps[j] == 0x200D ||
                              (cps[j] >= 0xFE00 && cps[j] <= 0xFE0F))) {
      ++j;
    }
    std::u32string part = cps.substr(i, j - i);
    if (emoji) {
      std::erase_if(part, [](char32_t c) { return c >= 0xFE00 && c <= 0xFE0F; });
    }
    std::string utf8 = EncodeUtf8(part);
    SDL_Surface* run = nullptr;
    if (emoji) {
      SDL_Surface* big = surface::ToArgb(
          TTF_RenderUTF8_Blended(fonts.Emoji(), utf8.c_str(), {255, 255, 255, 255}));
      if (big) {
        float k = static_cast<float>(size) / FontLibrary::kEmojiSize;
        run = surface::Scale(big, std::max(1, static_cast<int>(std::lround(big->w * k))),
                             std::max(1, static_cast<int>(std::lround(big->h * k))));
        SDL_FreeSurface(big);
      }
    } else if (!utf8.empty()) {
      run = surface::ToArgb(TTF_RenderUTF8_Blended(font, utf8.c_str(), {255, 255, 255, 255}));
      if (run) surface::TintAndSaturate(run, color, 1);
    }
    if (run) runs.push_back(run);
    i = j;
  }
  int w = 0, h = TTF_FontHeight(font);
  for (SDL_Surface* r : runs) w += r->w;
  SDL_Surface* out = surface::Create(std::max(w, 1), h);
  int x = 0;
  for (SDL_Surface* r : runs) {
    surface::Over(out, r, x, (h - r->h) / 2);
    x += r->w;
    SDL_FreeSurface(r);
  }
  return out;
}

// The text within the limits, cut at a character boundary.
TextDraw SdlRenderer::State::Limited(const TextDraw& text) {
  TextDraw out = text;
  if (out.text.size() > kMaxTextBytes) {
    size_t cut = kMaxTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(out.text[cut]) & 0xC0) == 0x80) --cut;
    out.text.resize(cut);
    if (!reportedLongText) LogWarning("render: a text of " + std::to_string(text.text.size()) + " bytes is cut to " + std::to_string(cut));
    reportedLongText = true;
  }
  if (!(out.fontSize <= kMaxFontPixels)) {
    if (!reportedBigFont) LogWarning("render: font size " + std::to_string(text.fontSize) + " is drawn at " + std::to_string(kMaxFontPixels));
    reportedBigFont = true;
    out.fontSize = kMaxFontPixels;
  }
  return out;
}

Tex* SdlRenderer::State::TextBlock(const TextDraw& asGiven, float wrapWidth, Color color) {
  FontLibrary& fonts = Fonts();
  if (asGiven.text.empty() || !fonts.HasText()) return nullptr;
  TextDraw text = Limited(asGiven);
  // The colour is baked in (emoji keep their own colours), so the block is drawn untinted
  // through the renderer's plain alpha blit; only its alpha is left to modulation.
  SDL_Color rgb = ToSdl(color);
  char fields[160];
  std::snprintf(fields, sizeof fields, "\x1f%.3f|%d|%.3f|%d|%.3f|%02x%02x%02x", text.fontSize,
                text.bold ? 1 : 0, wrapWidth, static_cast<int>(text.align), text.lineSpacing,
                rgb.r, rgb.g, rgb.b);
  std::string key = text.text + fields;
  auto it = texts.find(key);
  if (it != texts.end()) {
    it->second.used = frame;
    return &it->second;
  }
  int size = std::max(1, static_cast<int>(std::lround(text.fontSize)));
  TTF_Font* font = fonts.Text(size, text.bold);
  if (!font) return nullptr;
  drewGlyphs = true;
  TextLayout layout =
      FontMetrics().Layout(text.text, text.fontSize, text.bold, wrapWidth, text.lineSpacing);
  float unit = text.fontSize / static_cast<float>(size);
  int lineHeight = std::max(1, static_cast<int>(std::lround(layout.lineHeight / unit)));
  std::vector<SDL_Surface*> lines;
  int width = 1;
  for (const TextLine& line : layout.lines) {
    // The block stays within a picture's limits: lines past its height are dropped, a line
    // past its width is cut.
    if ((static_cast<int>(lines.size()) + 1) * lineHeight > kMaxPicturePixels) break;
    std::string shown = line.text;
    float pixels = line.width / unit;
    if (pixels > kMaxPicturePixels) {
      std::u32string cps = DecodeUtf8(shown);
      cps.resize(static_cast<size_t>(static_cast<float>(cps.size()) * kMaxPicturePixels / pixels));
      shown = EncodeUtf8(cps);
    }
    lines.push_back(RenderLine(shown, font, size, color));
    width = std::max(width, lines.back()->w);
  }
  int column = static_cast<int>(text.align) % 3;  // 0 left, 1 centre, 2 right
  SDL_Surface* block =
      surface::Create(width, lineHeight * static_cast<int>(std::max<size_t>(lines.size(), 1)));
  for (size_t i = 0; i < lines.size(); ++i) {
    int x = column == 0 ? 0 : column == 1 ? (width - lines[i]->w) / 2 : width - lines[i]->w;
    int y = static_cast<int>(i) * lineHeight + (lineHeight - lines[i]->h) / 2;
    surface::Over(block, lines[i], x, y);
    SDL_FreeSurface(lines[i]);
  }
  Tex made = MakeTexture(block);
  if (block) SDL_FreeSurface(block);
  if (!made.texture) return nullptr;
  made.scale = unit;
  ++stats.textTexturesMade;
  return &texts.emplace(key, made).first->second;
}

// A label's text block and where it goes, as a sub-rect of its rect (beyond it when the
// text overflows); null when there is nothing to draw.
Tex* SdlRenderer::State::PlaceText(const DrawCommand& c, PixelRect& block) {
  float rectW = c.width > 0 ? c.width : Distance(c.corners[1], c.corners[2]);
  float rectH = c.height > 0 ? c.height : Distance(c.corners[1], c.corners[0]);
  if (rectW <= 0 || rectH <= 0) return nullptr;
  Tex* tex = TextBlock(c.text, c.text.wrap ? rectW : 0, c.color);
  if (!tex) return nullptr;
  float w = tex->w * tex->scale, h = tex->h * tex->scale;
  int column = static_cast<int>(c.text.align) % 3, row = static_cast<int>(c.text.align) / 3;
  float x = (rectW - w) * 0.5f * static_cast<float>(column);
  float y = (rectH - h) * 0.5f * static_cast<float>(row);
  block = {x / rectW, y / rectH, w / rectW, h / rectH};
  return tex;
}

void SdlRenderer::State::DrawText(const DrawCommand& c) {
  PixelRect block;
  Tex* tex = PlaceText(c, block);
  if (!tex) return;
  static const std::vector<Vec2> kQuad{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  Emit(c, kQuad, block, tex, {1, 1, 1, c.color.a});
}

}  // namespace mv
