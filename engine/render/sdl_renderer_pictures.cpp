// sdl_renderer_pictures.cpp: the SDL renderer's pictures: PNG files and emoji descriptors
// decoded into textures, their rounded and grey variants, the placeholder and plain plates
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/render/sdl_renderer_state.h"
#include "engine/render/surface_ops.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resources.h"

namespace mv {
namespace {

// The leading # is optional. Six digits are RRGGBB, eight RRGGBBAA: "#FF000080" passes 0xFF0000 on
// as the colour and 128 / 255, about 0.5, as the alpha. On false, `out` keeps what the caller put
// there.
bool ParseHexColor(const std::string& text, Color& out) {
  std::string hex = text.size() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  if (std::sscanf(hex.c_str(), "%x", &value) != 1) return false;
  out = hex.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8, (value & 255) / 255.0f);
  return true;
}

}  // namespace

using namespace sdl_render;

// Keyed by the path alone, so only a picture's first problem is logged; a picture decoded again
// after eviction does not repeat its line.
void SdlRenderer::State::ReportOnce(const std::string& path, const std::string& why) {
  if (reported.insert(path).second) LogWarning("render: picture \"" + path + "\" " + why);
}

// A descriptor's field of the wanted JSON type, or `def` (a wrong type is logged once).
template <class T>
T SdlRenderer::State::DescField(const nlohmann::json& desc, const char* name, T def, const std::string& path) {
  auto it = desc.find(name);
  if (it == desc.end()) return def;
  // Every type but std::string counts as a number here. The check comes before get, which throws
  // on a mismatched type.
  bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
  if (!fits) {
    ReportOnce(path, std::string("has a bad \"") + name + "\" (want " +
                         (std::is_same_v<T, std::string> ? "a string" : "a number") + ")");
    return def;
  }
  return it->template get<T>();
}

// Layers a 256 x 256 picture: the plate, or a clear surface, below and the emoji centred over it.
// Without a font or a glyph the bare plate is returned. The caller frees the result.
SDL_Surface* SdlRenderer::State::ComposeEmoji(const nlohmann::json& desc, const std::string& path) {
  constexpr int kSize = 256;
  std::string emoji = DescField<std::string>(desc, "emoji", "", path);
  std::string plate = DescField<std::string>(desc, "plate", "none", path);
  Color plateColor{1, 1, 1, 1};
  // A field that is absent leaves the plate white without a log line; one that does not parse
  // leaves it white too, but is reported.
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
  // The glyph's longer side is fitted to the box. A 100 x 80 glyph at scale 0.8 gets a box of
  // 204.8 and k = 2.048, so it becomes 205 x 164, placed at 25, 46. A scale above 1 makes the
  // offset negative, and the glyph reaches past the picture's edges.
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

// Reads the disk on each call and caches nothing; Decode and Variant keep the resulting texture
// and free the surface. Null means the reason has gone to ReportOnce.
SDL_Surface* SdlRenderer::State::LoadPictureSurface(const std::string& path) {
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
  // One side over the limit is enough. The largest picture let through, 4096 x 4096, takes 64 MB
  // at 4 bytes a pixel.
  if (s && (s->w > kMaxPicturePixels || s->h > kMaxPicturePixels)) {
    ReportOnce(path, "is larger than " + std::to_string(kMaxPicturePixels) + " pixels a side; drawing a placeholder");
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// The picture's entry, its file decoded on first use.
Picture& SdlRenderer::State::GetPicture(const std::string& path) {
  auto it = pictures.find(path);
  if (it == pictures.end()) {
    // The entry goes in before decoding and stays if that fails, so a missing file is not looked
    // for again every frame.
    it = pictures.emplace(path, Picture{}).first;
    Decode(path, it->second);
  }
  return it->second;
}

// The decoded pixels live only in the texture: a rounded or grey variant, made once,
// decodes the file again rather than every picture keeping a second copy.
void SdlRenderer::State::Decode(const std::string& path, Picture& p) {
  SDL_Surface* decoded = LoadPictureSurface(path);
  if (decoded) {
    ++stats.picturesLoaded;
    // Stretchable, because Stretch locks this texture to read its pixels on the software renderer.
    p.tex = MakeTexture(decoded, true);
    // The size outlives the texture: eviction frees only `tex`, and DrawPicture still needs the
    // size for aspect, radius and sample lookups without decoding.
    p.w = decoded->w;
    p.h = decoded->h;
    SDL_FreeSurface(decoded);
  }
  p.missing = !p.tex.texture;
}

// The picture's texture, decoded again if it was freed.
Tex* SdlRenderer::State::PictureTexture(const std::string& path, Picture& p) {
  if (!p.tex.texture) Decode(path, p);
  if (!p.tex.texture) return nullptr;
  // Marking it used in this frame keeps MakeRoom from freeing it while later textures of the frame
  // are made.
  p.tex.used = frame;
  return &p.tex;
}

// Made on first use, and again after ClearAll. MakeRoom does not collect it, so the budget cannot
// evict it.
Tex& SdlRenderer::State::Placeholder() {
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
std::string SdlRenderer::State::VariantKey(const std::string& path, int radius, bool round, float saturation,
                              Color tint) {
  // Radius 12 at half saturation with a white tint gives "|12|0|0.500|ffffff". DrawPicture rounds
  // saturation to steps of 1/32, which three decimals keep apart, so a fade makes a bounded number
  // of variants.
  char key[160];
  SDL_Color t = ToSdl(tint);
  std::snprintf(key, sizeof key, "|%d|%d|%.3f|%02x%02x%02x", radius, round ? 1 : 0, saturation,
                t.r, t.g, t.b);
  return path + key;
}

Tex* SdlRenderer::State::Variant(const std::string& path, int radius, bool round, float saturation, Color tint) {
  std::string full = VariantKey(path, radius, round, saturation, tint);
  auto it = variants.find(full);
  if (it == variants.end()) {
    SDL_Surface* s = LoadPictureSurface(path);
    if (saturation < 1) surface::TintAndSaturate(s, tint, saturation);
    if (round || radius > 0) surface::MaskRounded(s, round ? -1 : static_cast<float>(radius));
    Tex made = MakeTexture(s, true);
    if (s) SDL_FreeSurface(s);
    // Nothing is cached on failure, and DrawPicture falls back to the unmodified picture.
    if (!made.texture) return nullptr;
    it = variants.emplace(full, made).first;
  }
  it->second.used = frame;
  return &it->second;
}

// The plate in its colour (radius < 0: an ellipse): drawn untinted, an opaque plate takes the
// renderer's plain alpha blit instead of its much slower modulating one.
Tex* SdlRenderer::State::PlateMask(int w, int h, float radius, SDL_Color color) {
  // Clamped before the key is built, so sizes that clamp alike share one plate. A 5000 x 40
  // request gets a 4096 x 40 texture, which Emit then stretches over the rect.
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  char key[96];
  // The corner plate DrawSlicedPlate wants for an opaque red of radius 12 is "25x25r12|ff0000ff".
  std::snprintf(key, sizeof key, "%dx%dr%g|%02x%02x%02x%02x", w, h, radius, color.r, color.g,
                color.b, color.a);
  auto it = plates.find(key);
  if (it == plates.end()) {
    SDL_Surface* s = surface::Plate(w, h, radius, {1, 1, 1, 1});
    surface::Modulate(s, color.r, color.g, color.b, color.a);
    Tex made = MakeTexture(s);
    if (s) SDL_FreeSurface(s);
    // On null, DrawSlicedPlate gives up and DrawPlain emits the rect untextured, with square
    // corners.
    if (!made.texture) return nullptr;
    it = plates.emplace(key, made).first;
  }
  it->second.used = frame;
  return &it->second;
}

}  // namespace mv
