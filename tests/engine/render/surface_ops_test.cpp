// surface_ops_test.cpp: the CPU surface work that stands in for the renderer's own drawing
#include "engine/render/surface_ops.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace mv {
namespace {

// Every byte value in every channel, in changing combinations, across 64 x 64 pixels.
SDL_Surface* EveryByte(int w, int h, Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t i = static_cast<uint32_t>(y * w + x);
      row[x] = ((i * 3 + 1) & 255) << 24 | ((i * 7) & 255) << 16 | ((i * 13 + 5) & 255) << 8 | (i & 255);
    }
  }
  return s;
}

// The renderer's own blended fill of the whole surface, and ours, are the same bytes.
bool SameAsTheRenderer(Uint32 format, SDL_Color colour, Uint8 alpha) {
  constexpr int kW = 64, kH = 64;
  SDL_Surface* ours = EveryByte(kW, kH, format);
  SDL_Surface* sdl = EveryByte(kW, kH, format);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, alpha);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_RenderFlush(renderer);
  surface::BlendFill(ours, 0, 0, kW, kH, colour.r, colour.g, colour.b, alpha);
  bool same = true;
  for (int y = 0; y < kH; ++y) {
    same = same && std::memcmp(static_cast<const uint8_t*>(ours->pixels) + y * ours->pitch,
                               static_cast<const uint8_t*>(sdl->pixels) + y * sdl->pitch, kW * 4) == 0;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(sdl);
  SDL_FreeSurface(ours);
  return same;
}

// Whatever the alpha, the colour and the bytes below, on a surface with alpha (off screen) and
// one without (a window's).
TEST(SurfaceOps, BlendFillIsTheRenderersBlendedFill) {
  const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {18, 200, 99, 0}, {250, 3, 128, 0}};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    for (SDL_Color colour : colours) {
      for (int alpha = 1; alpha < 255; alpha += 23) {
        EXPECT_TRUE(SameAsTheRenderer(format, colour, static_cast<Uint8>(alpha)))
            << SDL_GetPixelFormatName(format) << " " << int{colour.r} << "," << int{colour.g} << ","
            << int{colour.b} << " at alpha " << alpha;
      }
    }
  }
}

}  // namespace
}  // namespace mv
