// sdl_renderer_cache.cpp: the SDL renderer's texture caches, kept within the memory budget,
// and the samples that hold a picture stretched to the size it is drawn at
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sdl_renderer_state.h"
#include "engine/render/surface_ops.h"

namespace mv {
namespace {

sdl_render::Tex& TexOf(sdl_render::Picture& p) { return p.tex; }
sdl_render::Tex& TexOf(sdl_render::Tex& t) { return t; }

}  // namespace

using namespace sdl_render;

// A `stretchable` texture can be read back for samples: on the software renderer a
// streaming texture's pixels are its surface's own, no copy.
Tex SdlRenderer::State::MakeTexture(SDL_Surface* surface, bool stretchable) {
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

void SdlRenderer::State::Free(Tex& t) {
  if (!t.texture) return;
  SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
  --stats.cachedTextures;
  stats.textureBytes -= t.Bytes();
}

template <typename Map>
void SdlRenderer::State::CollectIdle(Map& map, int cache, std::vector<Idle>& out) {
  for (auto& [key, entry] : map) {
    const Tex& t = TexOf(entry);
    if (t.texture && t.used < frame) out.push_back({t.used, cache, key});
  }
}

void SdlRenderer::State::EvictFrom(std::unordered_map<std::string, Picture>& map, const std::string& key) {
  Free(map.at(key).tex);
  ++stats.texturesEvicted;
}

void SdlRenderer::State::EvictFrom(std::unordered_map<std::string, Tex>& map, const std::string& key) {
  auto it = map.find(key);
  Free(it->second);
  map.erase(it);
  ++stats.texturesEvicted;
}

// Frees the least recently drawn textures until `incoming` more bytes fit in the budget, or
// only this frame's textures are left.
void SdlRenderer::State::MakeRoom(size_t incoming) {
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

void SdlRenderer::State::ClearAll() {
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

// The software renderer draws a texture at another size by stretching it (bilinear) into a
// scratch surface of the drawn size every frame, then blending that in. A picture drawn so
// keeps that stretch as a texture of its own, blended in the same way: the same pixels, held
// at the size drawn rather than the picture's, and the picture itself is freed unless it was
// drawn as it is in this frame. Null where that does not hold: other renderers, cut or turned
// quads, the picture's own size (copied as it is), a rect not wholly inside the screen and the
// clip (SDL then stretches only the part that shows), or a picture changing size from frame
// to frame (animated, it would leave a sample of every size behind). `source` makes the
// picture; `at` is where the sample goes.
Tex* SdlRenderer::State::Sample(const DrawCommand& c, const std::vector<Vec2>& tris, PixelRect area,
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

Tex SdlRenderer::State::Stretch(Tex& from, int w, int h) {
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
void SdlRenderer::State::Release(const std::string& key) {
  if (auto it = pictures.find(key); it != pictures.end()) {
    EvictFrom(pictures, key);
  } else if (variants.count(key)) {
    EvictFrom(variants, key);
  }
}

}  // namespace mv
