// sdl_renderer_draw.cpp: the SDL renderer's drawing commands: images as filled triangles, and
// the software renderer's fast paths (copies, fills and blends on its own surface)
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sdl_renderer_state.h"
#include "engine/render/surface_ops.h"

namespace mv {
namespace {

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

Color Desaturate(Color c, float saturation) {
  float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  float s = Clamp01(saturation);
  return {Lerp(l, c.r, s), Lerp(l, c.g, s), Lerp(l, c.b, s), c.a};
}

// The part of the rect a picture fills keeping its shape, centred (the whole rect for a
// picture of no height).
PixelRect KeptAspect(const sdl_render::Picture& pic, float rectAspect) {
  PixelRect area{0, 0, 1, 1};
  if (pic.h <= 0) return area;
  float picAspect = static_cast<float>(pic.w) / pic.h;
  if (rectAspect > picAspect) {
    area.w = picAspect / rectAspect;
    area.x = (1 - area.w) / 2;
  } else {
    area.h = rectAspect / picAspect;
    area.y = (1 - area.h) / 2;
  }
  return area;
}

}  // namespace

using namespace sdl_render;

void SdlRenderer::State::DrawImage(const DrawCommand& c) {
  float screenW = Distance(c.corners[1], c.corners[2]);
  float screenH = Distance(c.corners[1], c.corners[0]);
  if (screenW < 0.01f || screenH < 0.01f) return;
  float rectW = c.width > 0 ? c.width : screenW, rectH = c.height > 0 ? c.height : screenH;
  std::vector<Vec2> tris = FillTriangles(c.image);
  if (c.image.picture.empty()) {
    DrawPlain(c, tris, screenW, screenH, screenW / rectW);  // object scale on the rect's own size
  } else {
    DrawPicture(c, tris, rectW, rectH);
  }
}

// A rect in its colour, greyed as asked; a rounded one through a plate.
void SdlRenderer::State::DrawPlain(const DrawCommand& c, const std::vector<Vec2>& tris,
                                   float screenW, float screenH, float pxPerUnit) {
  const ImageDraw& image = c.image;
  bool round = image.cornerRadius < 0;
  Tex* tex = nullptr;
  Color tint = Desaturate(c.color, image.saturation);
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
  Emit(c, tris, {0, 0, 1, 1}, tex, tint);
}

// A picture, its variant or its sample; the placeholder where it cannot be had.
void SdlRenderer::State::DrawPicture(const DrawCommand& c, const std::vector<Vec2>& tris,
                                     float rectW, float rectH) {
  const ImageDraw& image = c.image;
  Picture& pic = GetPicture(image.picture);
  if (pic.missing) {
    Tex& shown = Placeholder();
    shown.used = frame;
    Emit(c, tris, {0, 0, 1, 1}, &shown, {1, 1, 1, c.color.a});
    return;
  }
  PixelRect area = image.preserveAspect ? KeptAspect(pic, rectW / rectH) : PixelRect{0, 0, 1, 1};
  bool round = image.cornerRadius < 0;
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
  Color shade = saturation < 1 ? Color{1, 1, 1, c.color.a} : c.color;  // grey has the tint in it
  if (Tex* sample = Sample(c, tris, area, key, pic.w, pic.h, source, at)) {
    SDL_Color mod = ToSdl(shade);
    SDL_SetTextureColorMod(sample->texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(sample->texture, mod.a);
    SDL_RenderCopy(renderer, sample->texture, nullptr, &at);
    return;
  }
  Color tint = c.color;
  Tex* tex = source();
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
  Emit(c, tris, area, tex, tint);
}

// A rounded plate drawn upright at its own size, without a texture of that size (a panel's
// would be most of a screen): a rounded rect's corner depends on its radius alone, so the
// corners are copied from the smallest plate of that radius, and the rest, wholly covered,
// is filled with the colour, which blends exactly as the plate's opaque inside blits. A small
// plate is drawn whole: one copy costs less than seven.
bool SdlRenderer::State::DrawSlicedPlate(const DrawCommand& c, const std::vector<Vec2>& tris, int w, int h,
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

// Draws image-space triangles placed in the sub-rect `area` of the command's rect; a whole
// rect on the pixel grid is copied or filled instead.
void SdlRenderer::State::Emit(const DrawCommand& c, const std::vector<Vec2>& tris, PixelRect area, Tex* tex,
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

// The sub-rect `area` of the command's rect as the software renderer rasterises it: it cuts
// each vertex to whole pixels, so when the cut corners form an upright rect the two
// triangles cover exactly that rect, and a plain copy or fill draws the same pixels at a
// fraction of the cost. Other renderers place triangles between pixels: always false there.
bool SdlRenderer::State::OnPixelGrid(const DrawCommand& c, PixelRect area, SDL_Rect& out) const {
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

// The rect SDL's software renderer copies a quad to when its triangles line up into one
// upright rect: corner and size cut to whole pixels. False where it draws triangles.
bool SdlRenderer::State::SoftwareCopyRect(const DrawCommand& c, PixelRect area, SDL_Rect& out) {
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

bool SdlRenderer::State::Upright(const DrawCommand& c) {
  return c.corners[0].x == c.corners[1].x && c.corners[2].x == c.corners[3].x &&
         c.corners[1].y == c.corners[2].y && c.corners[0].y == c.corners[3].y;
}

// SDL's software renderer finds a texel in a triangle through the texture coordinate times
// the triangle's doubled area in half pixels, in 32 bits: for a large turned picture that
// overflows, and the triangle shows stripes of other memory. Then every triangle is cut in
// four, as often as the largest needs (all alike, so their edges still meet); empty when
// none needs it, so every other picture is drawn as given.
std::vector<Vec2> SdlRenderer::State::CutForSoftware(const DrawCommand& c, const std::vector<Vec2>& tris,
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

// A translucent plain rect on the software renderer's own surface, with the very arithmetic
// of its blended fill, a few times faster: a full-screen dim behind a panel is most of a
// frame otherwise. False where the renderer must draw it.
bool SdlRenderer::State::BlendOnCanvas(const DrawCommand& c, PixelRect area, SDL_Color color) {
  SDL_Rect rect;
  if (!Canvas() || !SoftwareCopyRect(c, area, rect)) return false;
  PlainRect(rect, color);
  return true;
}

// A plain rect, blended as the renderer blends (opaque: replacing what is below), or with
// `replace` written as it is. On a software renderer's surface the pixels are written
// directly, as its fills would write them, with ordinary stores: its own full-rect fill
// streams past the cache, which everything drawn on top then misses.
void SdlRenderer::State::PlainRect(const SDL_Rect& r, SDL_Color color, bool replace) {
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
SDL_Surface* SdlRenderer::State::Canvas() {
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
void SdlRenderer::State::NoteTextured(const std::vector<SDL_Vertex>& verts) {
  if (!partial || !software) return;
  Extent extent;
  for (const SDL_Vertex& v : verts) extent.Add({v.position.x, v.position.y});
  PixelBox box = Padded(extent.Box(), 1).Intersection(screen);
  if (clipOn) box = box.Intersection(BoxOf(clip));
  if (!area.Contains(box)) grow = grow.Union(box);
}

}  // namespace mv
