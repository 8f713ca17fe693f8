// surface_ops_test.cpp: the CPU surface work that stands in for the renderer's own drawing
#include "engine/render/surface_ops.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace mv {
namespace {

// Every byte value in every channel, in changing combinations, across 64 x 64 pixels.
SDL_Surface* EveryByte(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t i = static_cast<uint32_t>(y * w + x);
      row[x] = ((i * 3 + 1) & 255) << 24 | ((i * 7) & 255) << 16 | ((i * 13 + 5) & 255) << 8 | (i & 255);
    }
  }
  return s;
}

// The blended fill gives the software renderer's bytes, whatever the alpha, colour and the
// bytes below.
TEST(SurfaceOps, BlendFillIsTheRenderersBlendedFill) {
  constexpr int kW = 64, kH = 64;
  const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {18, 200, 99, 0}, {250, 3, 128, 0}};
  for (SDL_Color colour : colours) {
    for (int alpha = 1; alpha < 255; alpha += 23) {
      SDL_Surface* ours = EveryByte(kW, kH);
      SDL_Surface* sdl = EveryByte(kW, kH);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
      ASSERT_NE(renderer, nullptr);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, static_cast<Uint8>(alpha));
      SDL_Rect part{0, 0, kW, kH};
      SDL_RenderFillRect(renderer, &part);
      SDL_RenderFlush(renderer);
      surface::BlendFill(ours, part.x, part.y, part.w, part.h, colour.r, colour.g, colour.b,
                         static_cast<uint8_t>(alpha));
      for (int y = 0; y < kH; ++y) {
        const auto* a = static_cast<const uint8_t*>(ours->pixels) + y * ours->pitch;
        const auto* b = static_cast<const uint8_t*>(sdl->pixels) + y * sdl->pitch;
        ASSERT_EQ(std::memcmp(a, b, kW * 4), 0) << "row " << y << " alpha " << alpha;
      }
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(sdl);
      SDL_FreeSurface(ours);
    }
  }
}

}  // namespace
}  // namespace mv
