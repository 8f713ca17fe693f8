// sdl_renderer.cpp: draws DrawLists with SDL_RenderGeometry, with cached picture and text
// textures, each frame only where it differs from the last
//
// Sections: geometry (corners, fills) / texture cache / pictures (PNG, emoji descriptors,
// rounded and grey variants) / plates / samples / text blocks / the frame (clips, fills on the
// canvas, drawn bounds) / the picture kept between frames.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/render/line_break.h"
#include "engine/render/surface_ops.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resources.h"

namespace mv {
namespace {

// ---- geometry -----------------------------------------------------------------------------

// A point of the rect in its own (u, v) space, (0, 0) top-left, mapped through the corners
// (bottom-left, top-left, top-right, bottom-right).
Vec2 MapCorners(const Vec2 (&c)[4], Vec2 uv) {
  Vec2 top = c[1] + (c[2] - c[1]) * uv.x;
  Vec2 bottom = c[0] + (c[3] - c[0]) * uv.x;
  return top + (bottom - top) * uv.y;
}

// Point on the unit square's border in the direction `degrees`, clockwise from the top.
Vec2 RadialPoint(float degrees) {
  float r = degrees * kDegToRad;
  Vec2 d{std::sin(r), -std::cos(r)};
  float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2{0.5f, 0.5f} + d * t;
}

// The filled part of the image as triangles, in image space [0, 1]^2 (y down).
std::vector<Vec2> FillTriangles(const ImageDraw& image) {
  float amount = image.fill == FillMethod::None ? 1 : Clamp01(image.fillAmount);
  std::vector<Vec2> tris;
  if (amount <= 0) return tris;
  auto rect = [&](float x0, float y0, float x1, float y1) {
    tris = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
  };
  switch (image.fill) {
    case FillMethod::None:
      rect(0, 0, 1, 1);
      break;
    case FillMethod::Horizontal:
      image.fillOrigin == 1 ? rect(1 - amount, 0, 1, 1) : rect(0, 0, amount, 1);
      break;
    case FillMethod::Vertical:
      image.fillOrigin == 1 ? rect(0, 0, 1, amount) : rect(0, 1 - amount, 1, 1);
      break;
    case FillMethod::Radial360: {
      if (amount >= 1) {
        rect(0, 0, 1, 1);
        break;
      }
      // Origins go round clockwise: top, right, bottom, left.
      float start = 90.0f * static_cast<float>(((image.fillOrigin % 4) + 4) % 4);
      float sweep = 360.0f * amount * (image.fillClockwise ? 1 : -1);
      std::vector<float> angles{start};
      // The square's corners sit at 45 + 90k; each one passed becomes a vertex.
      for (int k = -8; k <= 8; ++k) {
        float a = 45.0f + 90.0f * static_cast<float>(k);
        bool inside =
            sweep > 0 ? (a > start && a < start + sweep) : (a < start && a > start + sweep);
        if (inside) angles.push_back(a);
      }
      if (sweep > 0) {
        std::sort(angles.begin() + 1, angles.end());
      } else {
        std::sort(angles.begin() + 1, angles.end(), std::greater<float>());
      }
      angles.push_back(start + sweep);
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back({0.5f, 0.5f});
        tris.push_back(RadialPoint(angles[i]));
        tris.push_back(RadialPoint(angles[i + 1]));
      }
      break;
    }
  }
  return tris;
}

// Point `p` of the sub-rect `area` (both in the rect's own (u, v) space) on the screen.
Vec2 AreaPoint(const DrawCommand& c, PixelRect area, Vec2 p) {
  return MapCorners(c.corners, {area.x + p.x * area.w, area.y + p.y * area.h});
}

bool Within(const SDL_Rect& r, const SDL_Rect& bounds) {
  SDL_Rect common;
  return SDL_IntersectRect(&r, &bounds, &common) && SDL_RectEquals(&common, &r);
}

// The triangles FillTriangles makes for an image with nothing cut away.
bool IsWholeQuad(const std::vector<Vec2>& tris) {
  return tris.size() == 6 && tris[0] == Vec2{0, 0} && tris[1] == Vec2{1, 0} &&
         tris[2] == Vec2{1, 1} && tris[5] == Vec2{0, 1};
}

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Desaturate(Color c, float saturation) {
  float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  float s = Clamp01(saturation);
  return {Lerp(l, c.r, s), Lerp(l, c.g, s), Lerp(l, c.b, s), c.a};
}

bool ParseHexColor(const std::string& text, Color& out) {
  std::string hex = text.size() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  if (std::sscanf(hex.c_str(), "%x", &value) != 1) return false;
  out = hex.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8, (value & 255) / 255.0f);
  return true;
}

// The smallest box of whole pixels around the points added.
struct Extent {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  PixelBox Box() const { return x0 > x1 ? PixelBox{} : Covering({x0, y0, x1 - x0, y1 - y0}); }
};

PixelBox BoxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
SDL_Rect RectOf(const PixelBox& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }
PixelBox Padded(PixelBox b, int by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// ---- texture cache ------------------------------------------------------------------------

struct Tex {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  float scale = 1;  // texture pixels -> drawing units (text made at a whole font size)
  uint64_t used = 0;
  uint64_t drawn = ~uint64_t{0};  // the last frame that drew it as it is
  size_t Bytes() const { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }
};

// A picture's entry outlives its texture, which may be freed and decoded again.
struct Picture {
  Tex tex;
  int w = 0, h = 0;
  bool missing = false;
};

Tex& TexOf(Picture& p) { return p.tex; }
Tex& TexOf(Tex& t) { return t; }

}  // namespace

struct SdlRenderer::State {
  SDL_Renderer* renderer = nullptr;
  uint64_t frame = 0;
  size_t budget = kDefaultTextureBudget;
  RendererStats stats;
  std::unordered_map<std::string, Picture> pictures;
  std::unordered_map<std::string, Tex> variants;  // rounded / grey pictures
  std::unordered_map<std::string, Tex> plates;    // plain rounded masks
  std::unordered_map<std::string, Tex> texts;
  std::unordered_map<std::string, Tex> samples;  // pictures and variants stretched to a size
  std::unordered_map<std::string, std::pair<int, int>> lastMissed;  // size last without a sample
  Tex placeholder;
  std::set<std::string> reported;  // pictures already logged as missing
  bool reportedLongText = false, reportedBigFont = false;
  bool clipOn = false;     // the command being drawn has a clip of its own
  SDL_Rect clip{};         // that clip
  bool rendererClipOn = false;
  SDL_Rect rendererClip{};  // what the renderer is clipped to: the command's clip, the area or both
  bool software = false;  // an SDL software renderer (the headless backend's)
  bool drewGlyphs = false;  // this frame rendered text or emoji into a new texture
  SDL_Surface* canvas = nullptr;  // a software renderer's surface, when given
  PixelBox screen;                // the output, in pixels
  DamageTracker damage;
  bool partial = false;  // drawing a damaged area, clipped to it
  PixelBox area;         // that area
  PixelBox grow;         // scaled pictures in part inside it, found while drawing it
  // Where the back buffer is not kept between presents: the picture, drawn into in part.
  SDL_Texture* target = nullptr;
  bool targetFailed = false;

  // ---- textures ----

  // A `stretchable` texture can be read back for samples: on the software renderer a
  // streaming texture's pixels are its surface's own, no copy.
  Tex MakeTexture(SDL_Surface* surface, bool stretchable = false) {
    Tex t;
    if (!surface) return t;
    MakeRoom(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
    if (stretchable && software) {
      t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
      if (t.texture) SDL_UpdateTexture(t.texture, nullptr, surface->pixels, surface->pitch);
    } else {
      t.texture = SDL_CreateTextureFromSurface(renderer, surface);
    }
    if (!t.texture) {
      LogError(std::string("render: texture failed: ") + SDL_GetError());
      return t;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.w = surface->w;
    t.h = surface->h;
    t.used = frame;
    ++stats.texturesMade;
    ++stats.cachedTextures;
    stats.textureBytes += t.Bytes();
    return t;
  }

  void Free(Tex& t) {
    if (!t.texture) return;
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    --stats.cachedTextures;
    stats.textureBytes -= t.Bytes();
  }

  // A cached texture not drawn in this frame, by when it last was.
  struct Idle {
    uint64_t used;
    int cache;
    std::string key;
  };

  template <typename Map>
  void CollectIdle(Map& map, int cache, std::vector<Idle>& out) {
    for (auto& [key, entry] : map) {
      const Tex& t = TexOf(entry);
      if (t.texture && t.used < frame) out.push_back({t.used, cache, key});
    }
  }

  void EvictFrom(std::unordered_map<std::string, Picture>& map, const std::string& key) {
    Free(map.at(key).tex);
    ++stats.texturesEvicted;
  }

  void EvictFrom(std::unordered_map<std::string, Tex>& map, const std::string& key) {
    auto it = map.find(key);
    Free(it->second);
    map.erase(it);
    ++stats.texturesEvicted;
  }

  // Frees the least recently drawn textures until `incoming` more bytes fit in the budget, or
  // only this frame's textures are left.
  void MakeRoom(size_t incoming) {
    if (stats.textureBytes + incoming <= budget) return;
    std::vector<Idle> idle;
    CollectIdle(pictures, 0, idle);
    CollectIdle(variants, 1, idle);
    CollectIdle(plates, 2, idle);
    CollectIdle(texts, 3, idle);
    CollectIdle(samples, 4, idle);
    std::sort(idle.begin(), idle.end(),
              [](const Idle& a, const Idle& b) { return a.used < b.used; });
    for (const Idle& victim : idle) {
      if (stats.textureBytes + incoming <= budget) break;
      switch (victim.cache) {
        case 0: EvictFrom(pictures, victim.key); break;
        case 1: EvictFrom(variants, victim.key); break;
        case 2: EvictFrom(plates, victim.key); break;
        case 3: EvictFrom(texts, victim.key); break;
        default: EvictFrom(samples, victim.key); break;
      }
    }
  }

  void ClearAll() {
    for (auto& [path, p] : pictures) {
      Free(p.tex);
    }
    pictures.clear();
    for (auto* map : {&variants, &plates, &texts, &samples}) {
      for (auto& [key, t] : *map) Free(t);
      map->clear();
    }
    lastMissed.clear();
    Free(placeholder);
  }

  // ---- pictures ----

  void ReportOnce(const std::string& path, const std::string& why) {
    if (reported.insert(path).second) LogWarning("render: picture \"" + path + "\" " + why);
  }

  // A descriptor's field of the wanted JSON type, or `def` (a wrong type is logged once).
  template <class T>
  T DescField(const nlohmann::json& desc, const char* name, T def, const std::string& path) {
    auto it = desc.find(name);
    if (it == desc.end()) return def;
    bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
    if (!fits) {
      ReportOnce(path, std::string("has a bad \"") + name + "\" (want " +
                           (std::is_same_v<T, std::string> ? "a string" : "a number") + ")");
      return def;
    }
    return it->template get<T>();
  }

  SDL_Surface* ComposeEmoji(const nlohmann::json& desc, const std::string& path) {
    constexpr int kSize = 256;
    std::string emoji = DescField<std::string>(desc, "emoji", "", path);
    std::string plate = DescField<std::string>(desc, "plate", "none", path);
    Color plateColor{1, 1, 1, 1};
    if (desc.contains("plateColor") &&
        !ParseHexColor(DescField<std::string>(desc, "plateColor", "", path), plateColor)) {
      ReportOnce(path, "has a bad plateColor (want #RRGGBB)");
    }
    float scale = DescField<float>(desc, "scale", plate == "none" ? 1.0f : 0.8f, path);
    SDL_Surface* out = plate == "round" ? surface::Plate(kSize, kSize, -1, plateColor)
                       : plate == "rounded"
                           ? surface::Plate(kSize, kSize, kSize * 0.22f, plateColor)
                           : surface::Create(kSize, kSize);
    TTF_Font* font = Fonts().Emoji();
    if (!font || emoji.empty() || !out) return out;
    drewGlyphs = true;
    SDL_Surface* glyph =
        surface::ToArgb(TTF_RenderUTF8_Blended(font, emoji.c_str(), {255, 255, 255, 255}));
    if (!glyph) {
      ReportOnce(path, std::string("emoji could not be drawn: ") + TTF_GetError());
      return out;
    }
    float box = kSize * std::clamp(scale, 0.05f, 2.0f);
    float k = box / static_cast<float>(std::max(glyph->w, glyph->h));
    int w = std::max(1, static_cast<int>(std::lround(glyph->w * k)));
    int h = std::max(1, static_cast<int>(std::lround(glyph->h * k)));
    SDL_Surface* scaled = surface::Scale(glyph, w, h);
    surface::Over(out, scaled, (kSize - w) / 2, (kSize - h) / 2);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(glyph);
    return out;
  }

  SDL_Surface* LoadPictureSurface(const std::string& path) {
    auto file = resources::Find(path, {".png", ".json"});
    if (!file) {
      ReportOnce(path, "not found; drawing a placeholder");
      return nullptr;
    }
    if (file->extension() == ".json") {
      std::ifstream in(*file, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      nlohmann::json desc = ParseJson(text);
      if (desc.is_discarded() || !desc.is_object() || !desc.contains("emoji")) {
        ReportOnce(path, "is not a picture descriptor ({\"emoji\": ...}); drawing a placeholder");
        return nullptr;
      }
      return ComposeEmoji(desc, path);
    }
    SDL_Surface* s = surface::ToArgb(IMG_Load(file->string().c_str()));
    if (!s) ReportOnce(path, std::string("could not be read: ") + IMG_GetError());
    if (s && (s->w > kMaxPicturePixels || s->h > kMaxPicturePixels)) {
      ReportOnce(path, "is larger than " + std::to_string(kMaxPicturePixels) + " pixels a side; drawing a placeholder");
      SDL_FreeSurface(s);
      return nullptr;
    }
    return s;
  }

  // The picture's entry, its file decoded on first use.
  Picture& GetPicture(const std::string& path) {
    auto it = pictures.find(path);
    if (it == pictures.end()) {
      it = pictures.emplace(path, Picture{}).first;
      Decode(path, it->second);
    }
    return it->second;
  }

  // The decoded pixels live only in the texture: a rounded or grey variant, made once,
  // decodes the file again rather than every picture keeping a second copy.
  void Decode(const std::string& path, Picture& p) {
    SDL_Surface* decoded = LoadPictureSurface(path);
    if (decoded) {
      ++stats.picturesLoaded;
      p.tex = MakeTexture(decoded, true);
      p.w = decoded->w;
      p.h = decoded->h;
      SDL_FreeSurface(decoded);
    }
    p.missing = !p.tex.texture;
  }

  // The picture's texture, decoded again if it was freed.
  Tex* PictureTexture(const std::string& path, Picture& p) {
    if (!p.tex.texture) Decode(path, p);
    if (!p.tex.texture) return nullptr;
    p.tex.used = frame;
    return &p.tex;
  }

  Tex& Placeholder() {
    if (!placeholder.texture) {
      SDL_Surface* s = surface::Placeholder();
      placeholder = MakeTexture(s);
      SDL_FreeSurface(s);
      if (placeholder.texture) SDL_SetTextureScaleMode(placeholder.texture, SDL_ScaleModeNearest);
    }
    return placeholder;
  }

  // A rounded and/or grey copy of a picture; the tint is baked in when greying so that
  // grey(picture x colour) comes out right.
  static std::string VariantKey(const std::string& path, int radius, bool round, float saturation,
                                Color tint) {
    char key[160];
    SDL_Color t = ToSdl(tint);
    std::snprintf(key, sizeof key, "|%d|%d|%.3f|%02x%02x%02x", radius, round ? 1 : 0, saturation,
                  t.r, t.g, t.b);
    return path + key;
  }

  Tex* Variant(const std::string& path, int radius, bool round, float saturation, Color tint) {
    std::string full = VariantKey(path, radius, round, saturation, tint);
    auto it = variants.find(full);
    if (it == variants.end()) {
      SDL_Surface* s = LoadPictureSurface(path);
      if (saturation < 1) surface::TintAndSaturate(s, tint, saturation);
      if (round || radius > 0) surface::MaskRounded(s, round ? -1 : static_cast<float>(radius));
      Tex made = MakeTexture(s, true);
      if (s) SDL_FreeSurface(s);
      if (!made.texture) return nullptr;
      it = variants.emplace(full, made).first;
    }
    it->second.used = frame;
    return &it->second;
  }

  // ---- plates ----

  // The plate in its colour (radius < 0: an ellipse): drawn untinted, an opaque plate takes the
  // renderer's plain alpha blit instead of its much slower modulating one.
  Tex* PlateMask(int w, int h, float radius, SDL_Color color) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    char key[96];
    std::snprintf(key, sizeof key, "%dx%dr%g|%02x%02x%02x%02x", w, h, radius, color.r, color.g,
                  color.b, color.a);
    auto it = plates.find(key);
    if (it == plates.end()) {
      SDL_Surface* s = surface::Plate(w, h, radius, {1, 1, 1, 1});
      surface::Modulate(s, color.r, color.g, color.b, color.a);
      Tex made = MakeTexture(s);
      if (s) SDL_FreeSurface(s);
      if (!made.texture) return nullptr;
      it = plates.emplace(key, made).first;
    }
    it->second.used = frame;
    return &it->second;
  }

  // A rounded plate drawn upright at its own size, without a texture of that size (a panel's
  // would be most of a screen): a rounded rect's corner depends on its radius alone, so the
  // corners are copied from the smallest plate of that radius, and the rest, wholly covered,
  // is filled with the colour, which blends exactly as the plate's opaque inside blits. A small
  // plate is drawn whole: one copy costs less than seven.
  bool DrawSlicedPlate(const DrawCommand& c, const std::vector<Vec2>& tris, int w, int h,
                       float radius, SDL_Color rgb, Uint8 alpha) {
    constexpr int kSlicedFrom = 128 * 128;  // pixels
    SDL_Rect grid;
    if (w * h < kSlicedFrom || !IsWholeQuad(tris) || !OnPixelGrid(c, {0, 0, 1, 1}, grid) ||
        grid.w != w || grid.h != h) {
      return false;
    }
    float r = std::min(radius, static_cast<float>(std::min(w, h)) / 2);
    int k = static_cast<int>(std::ceil(r - 0.5f));  // rows and columns a corner covers in part
    if (k > 0) {
      Tex* corners = PlateMask(2 * k + 1, 2 * k + 1, r, rgb);
      if (!corners) return false;
      SDL_SetTextureColorMod(corners->texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(corners->texture, alpha);
      for (int i = 0; i < 4; ++i) {
        bool right = i & 1, bottom = i & 2;
        SDL_Rect from{right ? k + 1 : 0, bottom ? k + 1 : 0, k, k};
        SDL_Rect to{grid.x + (right ? w - k : 0), grid.y + (bottom ? h - k : 0), k, k};
        SDL_RenderCopy(renderer, corners->texture, &from, &to);
      }
    }
    SDL_Rect cross[3] = {{grid.x + k, grid.y, w - 2 * k, k},
                         {grid.x, grid.y + k, w, h - 2 * k},
                         {grid.x + k, grid.y + h - k, w - 2 * k, k}};
    for (const SDL_Rect& part : cross) PlainRect(part, {rgb.r, rgb.g, rgb.b, alpha});
    return true;
  }

  // ---- samples ----

  // The rect SDL's software renderer copies a quad to when its triangles line up into one
  // upright rect: corner and size cut to whole pixels. False where it draws triangles.
  static bool SoftwareCopyRect(const DrawCommand& c, PixelRect area, SDL_Rect& out) {
    Vec2 tl = AreaPoint(c, area, {0, 0}), tr = AreaPoint(c, area, {1, 0});
    Vec2 br = AreaPoint(c, area, {1, 1}), bl = AreaPoint(c, area, {0, 1});
    if (tl.x != bl.x || tr.x != br.x || tl.y != tr.y || bl.y != br.y || tl.x > br.x ||
        tl.y > br.y) {
      return false;
    }
    out = {static_cast<int>(tl.x), static_cast<int>(tl.y),
           std::max(static_cast<int>(br.x - tl.x), 1), std::max(static_cast<int>(br.y - tl.y), 1)};
    return true;
  }

  // The software renderer draws a texture at another size by stretching it (bilinear) into a
  // scratch surface of the drawn size every frame, then blending that in. A picture drawn so
  // keeps that stretch as a texture of its own, blended in the same way: the same pixels, held
  // at the size drawn rather than the picture's, and the picture itself is freed unless it was
  // drawn as it is in this frame. Null where that does not hold: other renderers, cut or turned
  // quads, the picture's own size (copied as it is), a rect not wholly inside the screen and the
  // clip (SDL then stretches only the part that shows), or a picture changing size from frame
  // to frame (animated, it would leave a sample of every size behind). `source` makes the
  // picture; `at` is where the sample goes.
  Tex* Sample(const DrawCommand& c, const std::vector<Vec2>& tris, PixelRect area,
              const std::string& key, int w, int h, const std::function<Tex*()>& source,
              SDL_Rect& at) {
    SDL_Rect screen{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer, &screen.w, &screen.h);
    if (!software || !IsWholeQuad(tris) || !SoftwareCopyRect(c, area, at) ||
        (at.w == w && at.h == h) || !Within(at, screen) || (clipOn && !Within(at, clip))) {
      return nullptr;
    }
    std::string sized = key + "@" + std::to_string(at.w) + "x" + std::to_string(at.h);
    auto it = samples.find(sized);
    if (it == samples.end()) {
      auto [missed, first] = lastMissed.try_emplace(key, at.w, at.h);
      bool steady = first || missed->second == std::pair{at.w, at.h};
      missed->second = {at.w, at.h};
      if (!steady) return nullptr;
      Tex* from = source();
      if (!from) return nullptr;
      Tex made = Stretch(*from, at.w, at.h);
      if (!made.texture) return nullptr;
      if (from->drawn != frame) Release(key);
      it = samples.emplace(sized, made).first;
    }
    it->second.used = frame;
    return &it->second;
  }

  Tex Stretch(Tex& from, int w, int h) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(from.texture, nullptr, &pixels, &pitch) != 0) return {};
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels, from.w, from.h, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* stretched = surface::Create(w, h);
    if (whole && stretched) SDL_SoftStretchLinear(whole, nullptr, stretched, nullptr);
    SDL_FreeSurface(whole);
    SDL_UnlockTexture(from.texture);
    Tex made = MakeTexture(stretched);
    SDL_FreeSurface(stretched);
    return made;
  }

  // Frees a picture or variant; it is decoded again when wanted at a new size.
  void Release(const std::string& key) {
    if (auto it = pictures.find(key); it != pictures.end()) {
      EvictFrom(pictures, key);
    } else if (variants.count(key)) {
      EvictFrom(variants, key);
    }
  }

  // ---- text blocks ----

  // Renders one line: text-font runs in `color`, emoji runs in their own colours.
  SDL_Surface* RenderLine(const std::string& line, TTF_Font* font, int size, Color color) {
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
  TextDraw Limited(const TextDraw& text) {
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

  Tex* TextBlock(const TextDraw& asGiven, float wrapWidth, Color color) {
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

  // ---- the frame ----

  // The command's own clip decides how it is drawn (see Sample); the renderer is clipped to
  // it and, in a partial frame, to the area. False when nothing of the command can show.
  bool SetClip(const DrawCommand& c) {
    clipOn = c.clipped;
    if (clipOn) clip = RectOf(Covering(c.clip));
    SDL_Rect want = clip;
    bool on = clipOn;
    if (partial) {
      PixelBox within = clipOn ? area.Intersection(BoxOf(clip)) : area;
      if (within.Empty()) return false;
      want = RectOf(within);
      on = true;
    }
    if (on != rendererClipOn || (on && !SDL_RectEquals(&want, &rendererClip))) {
      SDL_RenderSetClipRect(renderer, on ? &want : nullptr);
    }
    rendererClip = want;
    rendererClipOn = on;
    return true;
  }

  void ClipOff() {
    SDL_RenderSetClipRect(renderer, nullptr);
    rendererClipOn = clipOn = false;
  }

  // A translucent plain rect on the software renderer's own surface, with the very arithmetic
  // of its blended fill, a few times faster: a full-screen dim behind a panel is most of a
  // frame otherwise. False where the renderer must draw it.
  bool BlendOnCanvas(const DrawCommand& c, PixelRect area, SDL_Color color) {
    SDL_Rect rect;
    if (!Canvas() || !SoftwareCopyRect(c, area, rect)) return false;
    PlainRect(rect, color);
    return true;
  }

  // A plain rect, blended as the renderer blends (opaque: replacing what is below), or with
  // `replace` written as it is. On a software renderer's surface the pixels are written
  // directly, as its fills would write them, with ordinary stores: its own full-rect fill
  // streams past the cache, which everything drawn on top then misses.
  void PlainRect(const SDL_Rect& r, SDL_Color color, bool replace = false) {
    if (r.w <= 0 || r.h <= 0) return;
    replace = replace || color.a == 255;
    SDL_Surface* surface = Canvas();
    if (!surface) {
      SDL_SetRenderDrawBlendMode(renderer, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer, &r);
      return;
    }
    PixelBox box = BoxOf(r).Intersection({0, 0, surface->w, surface->h});
    if (rendererClipOn) box = box.Intersection(BoxOf(rendererClip));
    SDL_RenderFlush(renderer);
    if (box.Empty()) return;
    int x = box.x0, y = box.y0, w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (replace) {
      surface::Fill(surface, x, y, w, h, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    } else {
      surface::BlendFill(surface, x, y, w, h, color.r, color.g, color.b, color.a);
    }
  }

  // The 32-bit RGB surface a software renderer draws into: the one given, or its window's.
  SDL_Surface* Canvas() {
    if (!software) return nullptr;
    SDL_Surface* surface = canvas;
    if (!surface) {
      SDL_Window* window = SDL_RenderGetWindow(renderer);
      surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    Uint32 format = surface ? surface->format->format : 0;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
  }

  // SDL's software renderer draws a scaled picture by stretching only the part inside the
  // clip, which samples it differently from the whole: in a partial frame, a scaled picture
  // that reaches out of the area widens it, and the area is drawn again.
  void NoteTextured(const std::vector<SDL_Vertex>& verts) {
    if (!partial || !software) return;
    Extent extent;
    for (const SDL_Vertex& v : verts) extent.Add({v.position.x, v.position.y});
    PixelBox box = Padded(extent.Box(), 1).Intersection(screen);
    if (clipOn) box = box.Intersection(BoxOf(clip));
    if (!area.Contains(box)) grow = grow.Union(box);
  }

  // The pixels a command can touch: its rect's (its text block's, which may overflow the
  // rect), padded, within its clip and the output.
  PixelBox Bounds(const DrawCommand& c) {
    if (c.color.a <= 0) return {};
    PixelRect drawn{0, 0, 1, 1};
    if (c.kind == DrawCommand::Kind::Text && !PlaceText(c, drawn)) return {};
    Extent extent;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) extent.Add(AreaPoint(c, drawn, corner));
    PixelBox box = Padded(extent.Box(), kDamagePad).Intersection(screen);
    return c.clipped ? box.Intersection(Covering(c.clip)) : box;
  }

  // The sub-rect `area` of the command's rect as the software renderer rasterises it: it cuts
  // each vertex to whole pixels, so when the cut corners form an upright rect the two
  // triangles cover exactly that rect, and a plain copy or fill draws the same pixels at a
  // fraction of the cost. Other renderers place triangles between pixels: always false there.
  bool OnPixelGrid(const DrawCommand& c, PixelRect area, SDL_Rect& out) const {
    if (!software) return false;
    auto cut = [&](float u, float v) {
      Vec2 p = MapCorners(c.corners, {area.x + u * area.w, area.y + v * area.h});
      return SDL_Point{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    SDL_Point tl = cut(0, 0), tr = cut(1, 0), br = cut(1, 1), bl = cut(0, 1);
    if (tl.y != tr.y || bl.y != br.y || tl.x != bl.x || tr.x != br.x) return false;
    out = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    return out.w > 0 && out.h > 0;
  }

  static bool Upright(const DrawCommand& c) {
    return c.corners[0].x == c.corners[1].x && c.corners[2].x == c.corners[3].x &&
           c.corners[1].y == c.corners[2].y && c.corners[0].y == c.corners[3].y;
  }

  // SDL's software renderer finds a texel in a triangle through the texture coordinate times
  // the triangle's doubled area in half pixels, in 32 bits: for a large turned picture that
  // overflows, and the triangle shows stripes of other memory. Then every triangle is cut in
  // four, as often as the largest needs (all alike, so their edges still meet); empty when
  // none needs it, so every other picture is drawn as given.
  static std::vector<Vec2> CutForSoftware(const DrawCommand& c, const std::vector<Vec2>& tris,
                                          PixelRect area, int textureSize) {
    auto half = [&](Vec2 uv) {  // the renderer's vertex: whole pixels, doubled
      Vec2 p = AreaPoint(c, area, uv);
      return std::pair<long long, long long>{static_cast<int>(p.x) * 2LL, static_cast<int>(p.y) * 2LL};
    };
    long long largest = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      auto [ax, ay] = half(tris[i]);
      auto [bx, by] = half(tris[i + 1]);
      auto [dx, dy] = half(tris[i + 2]);
      largest = std::max(largest, std::llabs((bx - ax) * (dy - ay) - (by - ay) * (dx - ax)));
    }
    // Each cut quarters the area; a margin of two covers the vertices' rounding.
    int cuts = 0;
    while ((largest >> (2 * cuts)) * textureSize >= (1LL << 30) && cuts < 6) ++cuts;
    std::vector<Vec2> out;
    if (cuts == 0) return out;
    std::function<void(Vec2, Vec2, Vec2, int)> add = [&](Vec2 a, Vec2 b, Vec2 d, int left) {
      if (left == 0) {
        out.insert(out.end(), {a, b, d});
        return;
      }
      Vec2 ab = (a + b) * 0.5f, bd = (b + d) * 0.5f, da = (d + a) * 0.5f;
      add(a, ab, da, left - 1), add(ab, b, bd, left - 1), add(da, bd, d, left - 1), add(ab, bd, da, left - 1);
    };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) add(tris[i], tris[i + 1], tris[i + 2], cuts);
    return out;
  }

  // Draws image-space triangles placed in the sub-rect `area` of the command's rect; a whole
  // rect on the pixel grid is copied or filled instead.
  void Emit(const DrawCommand& c, const std::vector<Vec2>& tris, PixelRect area, Tex* tex,
            Color tint) {
    if (tris.empty()) return;
    SDL_Color color = ToSdl(tint);
    if (!tex && color.a < 255 && IsWholeQuad(tris) && BlendOnCanvas(c, area, color)) return;
    SDL_Rect grid;
    if (IsWholeQuad(tris) && OnPixelGrid(c, area, grid)) {
      if (!tex && color.a == 255) {
        PlainRect(grid, color);
        return;
      }
      // A texture drawn at its own size is copied; at another size the triangles resample it.
      if (tex && grid.w == tex->w && grid.h == tex->h) {
        SDL_SetTextureColorMod(tex->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex->texture, color.a);
        SDL_RenderCopy(renderer, tex->texture, nullptr, &grid);
        return;
      }
    }
    std::vector<Vec2> cut;
    if (software && tex && !Upright(c)) cut = CutForSoftware(c, tris, area, std::max(tex->w, tex->h));
    const std::vector<Vec2>& drawn = cut.empty() ? tris : cut;
    std::vector<SDL_Vertex> verts;
    verts.reserve(drawn.size());
    for (Vec2 p : drawn) {
      Vec2 pos = AreaPoint(c, area, p);
      verts.push_back({{pos.x, pos.y}, color, {p.x, p.y}});
    }
    if (tex) NoteTextured(verts);
    // An opaque fill replaces what is below: the renderer's plain fill instead of its blend.
    if (!tex) SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, verts.data(),
                       static_cast<int>(verts.size()), nullptr, 0);
  }

  void DrawImage(const DrawCommand& c) {
    const ImageDraw& image = c.image;
    float screenW = Distance(c.corners[1], c.corners[2]);
    float screenH = Distance(c.corners[1], c.corners[0]);
    if (screenW < 0.01f || screenH < 0.01f) return;
    float rectW = c.width > 0 ? c.width : screenW, rectH = c.height > 0 ? c.height : screenH;
    float pxPerUnit = screenW / rectW;  // object scale on top of the rect's own size
    bool round = image.cornerRadius < 0;
    PixelRect area{0, 0, 1, 1};
    Tex* tex = nullptr;
    Color tint = c.color;
    std::vector<Vec2> tris = FillTriangles(image);
    if (image.picture.empty()) {
      tint = Desaturate(c.color, image.saturation);
      if (round || image.cornerRadius > 0) {
        int w = static_cast<int>(std::lround(screenW)), h = static_cast<int>(std::lround(screenH));
        float radius =
            round ? -1.0f : static_cast<float>(std::lround(image.cornerRadius * pxPerUnit));
        SDL_Color rgb = ToSdl({tint.r, tint.g, tint.b, 1});
        if (!round && DrawSlicedPlate(c, tris, w, h, radius, rgb, ToSdl(tint).a)) return;
        tex = PlateMask(w, h, radius, rgb);
        // A translucent plate keeps its alpha as modulation, which blends its inside exactly
        // as a tinted mask always has.
        if (tex) tint = {1, 1, 1, tint.a};
      }
    } else {
      Picture& pic = GetPicture(image.picture);
      if (pic.missing) {
        tex = &Placeholder();
        tex->used = frame;
        tint = {1, 1, 1, c.color.a};
      } else {
        if (image.preserveAspect && pic.h > 0) {
          float picAspect = static_cast<float>(pic.w) / pic.h, rectAspect = rectW / rectH;
          if (rectAspect > picAspect) {
            area.w = picAspect / rectAspect;
            area.x = (1 - area.w) / 2;
          } else {
            area.h = rectAspect / picAspect;
            area.y = (1 - area.h) / 2;
          }
        }
        float saturation = std::round(Clamp01(image.saturation) * 32) / 32;
        // The radius is in rect pixels; the mask is made at the picture's own resolution.
        int radius = static_cast<int>(
            std::lround(std::max(0.f, image.cornerRadius) * pic.w / (rectW * area.w)));
        bool variant = saturation < 1 || round || radius > 0;
        Color bake = saturation < 1 ? Color{c.color.r, c.color.g, c.color.b, 1} : Color{};
        std::string key =
            variant ? VariantKey(image.picture, radius, round, saturation, bake) : image.picture;
        auto source = [&] {
          return variant ? Variant(image.picture, radius, round, saturation, bake)
                         : PictureTexture(image.picture, pic);
        };
        SDL_Rect at;
        Color shade = saturation < 1 ? Color{1, 1, 1, c.color.a} : tint;  // grey has the tint in it
        if (Tex* sample = Sample(c, tris, area, key, pic.w, pic.h, source, at)) {
          SDL_Color mod = ToSdl(shade);
          SDL_SetTextureColorMod(sample->texture, mod.r, mod.g, mod.b);
          SDL_SetTextureAlphaMod(sample->texture, mod.a);
          SDL_RenderCopy(renderer, sample->texture, nullptr, &at);
          return;
        }
        tex = source();
        if (tex) {
          tex->drawn = frame;
          tint = shade;
        } else {
          tex = PictureTexture(image.picture, pic);  // a variant that could not be made
        }
        if (!tex) {
          tex = &Placeholder();
          tex->used = frame;
        }
      }
    }
    Emit(c, tris, area, tex, tint);
  }

  // A label's text block and where it goes, as a sub-rect of its rect (beyond it when the
  // text overflows); null when there is nothing to draw.
  Tex* PlaceText(const DrawCommand& c, PixelRect& block) {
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

  void DrawText(const DrawCommand& c) {
    PixelRect block;
    Tex* tex = PlaceText(c, block);
    if (!tex) return;
    static const std::vector<Vec2> kQuad{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    Emit(c, kQuad, block, tex, {1, 1, 1, c.color.a});
  }

  // ---- the picture kept between frames ----

  // The drawn picture's size, and the target texture that keeps the picture on renderers whose
  // back buffer is undefined after a present (made again at a new size, or after a loss). The
  // software renderer draws at its output's own size; the others at the list's, which a window
  // may make smaller than its output to keep within a pixel budget: the copy to the output then
  // stretches it.
  void PrepareOutput(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (!software) {
      w = std::max(1, list.displayWidth);
      h = std::max(1, list.displayHeight);
    }
    if (w != screen.x1 || h != screen.y1) {
      screen = {0, 0, w, h};
      damage.PictureLost();
    }
    if (software) return;
    int tw = 0, th = 0;
    if (target) SDL_QueryTexture(target, nullptr, nullptr, &tw, &th);
    if (!target || tw != w || th != h) {
      DropTarget();
      if (!targetFailed) MakeTarget(w, h);
      damage.PictureLost();
    }
    if (!target) damage.PictureLost();  // nothing kept: every frame is drawn whole
  }

  void MakeTarget(int w, int h) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (info.flags & SDL_RENDERER_TARGETTEXTURE) {
      Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32{SDL_PIXELFORMAT_ARGB8888};
      target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
    }
    if (!target) {
      targetFailed = true;
      LogWarning(std::string("render: no target texture, every frame is drawn whole: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  }

  void DropTarget() {
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
  }

  // One pass over `where`: cleared to the list's colour, then every command that reaches
  // into it drawn, clipped to it (the whole output: as it is, with the clear's own call).
  void DrawArea(const DrawList& list, PixelBox where) {
    partial = !where.Contains(screen);
    area = where;
    grow = {};
    ClipOff();
    SDL_Color clear = ToSdl(list.clearColor);
    if (partial || Canvas()) {
      PlainRect(RectOf(where), clear, true);
    } else {
      SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderClear(renderer);
    }
    const std::vector<PixelBox>& boxes = damage.ShownBoxes();
    for (size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      if (c.color.a <= 0) continue;
      if (c.clipped && (c.clip.w <= 0 || c.clip.h <= 0)) continue;
      if (partial && !boxes[i].Intersects(where)) continue;
      if (!SetClip(c)) continue;
      if (c.kind == DrawCommand::Kind::Text) {
        DrawText(c);
      } else {
        DrawImage(c);
      }
      ++stats.commandsDrawn;
    }
    ClipOff();
    partial = false;
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* canvas)
    : state_(std::make_unique<State>()) {
  state_->renderer = renderer;
  state_->canvas = canvas;
  SDL_RendererInfo info{};
  state_->software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (Fonts().HasText()) InstallMetrics(&FontMetrics());
}

SdlRenderer::~SdlRenderer() {
  state_->ClearAll();
  state_->DropTarget();
}

bool SdlRenderer::Draw(const DrawList& list) {
  State& s = *state_;
  s.PrepareOutput(list);
  const std::vector<PixelBox>& areas =
      s.damage.Update(list, [&s](const DrawCommand& c) { return s.Bounds(c); });
  RendererStats& stats = s.stats;
  stats.drawnAreas.clear();
  stats.drawnPixels = 0;
  stats.passesAgain = 0;
  stats.commandsDrawn = 0;
  bool any = std::any_of(areas.begin(), areas.end(),
                         [&s](const PixelBox& a) { return !a.Intersection(s.screen).Empty(); });
  if (!any) return false;
  if (s.target) SDL_SetRenderTarget(s.renderer, s.target);
  for (PixelBox area : areas) {
    area = area.Intersection(s.screen);
    if (area.Empty()) continue;
    for (int pass = 1;; ++pass) {
      s.DrawArea(list, area);
      if (s.grow.Empty() || area.Contains(s.screen)) break;
      area = pass < kMaxAreaPasses ? area.Union(s.grow) : s.screen;
      ++stats.passesAgain;
    }
    stats.drawnAreas.push_back(area);
    stats.drawnPixels += area.Area();
    if (area.Contains(s.screen)) break;  // widened to all of it: the other areas are drawn too
  }
  if (s.target) {
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_RenderCopy(s.renderer, s.target, nullptr, nullptr);
  }
  s.MakeRoom(0);
  if (std::exchange(s.drewGlyphs, false)) Fonts().ReleaseGlyphs();
  ++s.frame;
  return true;
}

void SdlRenderer::PictureLost() {
  state_->damage.PictureLost();
  // After a device reset the target's texture is gone with the rest: it is made again.
  state_->DropTarget();
}

bool SdlRenderer::ReadPixels(SDL_Surface* into) {
  State& s = *state_;
  if (!into) return false;
  if (s.target) SDL_SetRenderTarget(s.renderer, s.target);
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, into->format->format, into->pixels, into->pitch) == 0;
  if (s.target) SDL_SetRenderTarget(s.renderer, nullptr);
  return ok;
}

void SdlRenderer::SetTextureBudget(size_t bytes) {
  state_->budget = bytes;
  state_->MakeRoom(0);
}
void SdlRenderer::ClearCaches() {
  state_->ClearAll();
  state_->damage.PictureLost();  // what the textures showed may have changed on disk
}
const RendererStats& SdlRenderer::Stats() const { return state_->stats; }
SDL_Surface* SdlRenderer::LoadPicture(const std::string& path) { return state_->LoadPictureSurface(path); }

}  // namespace mv
