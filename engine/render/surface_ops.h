// surface_ops.h: CPU work on 32-bit ARGB surfaces (plates, masks, scaling, compositing, grey)
#pragma once
#include <cstdint>

#include "engine/core/math.h"

struct SDL_Surface;

namespace mv::surface {

// Transparent ARGB8888 surface; null on failure.
SDL_Surface* Create(int w, int h);
// The same picture as ARGB8888; frees `s`. Null stays null.
SDL_Surface* ToArgb(SDL_Surface* s);
// Resampled copy: box filter when shrinking, bilinear when growing, in premultiplied alpha so
// transparent edges do not darken.
SDL_Surface* Scale(SDL_Surface* src, int w, int h);
// Porter-Duff "src over dst" with src's top-left at (x, y).
void Over(SDL_Surface* dst, SDL_Surface* src, int x, int y);
// Multiplies alpha by the coverage of a rounded rect of the surface's size (anti-aliased);
// radius < 0: an ellipse.
void MaskRounded(SDL_Surface* s, float radius);
// Fills with the colour (alpha included) inside a rounded rect / ellipse, transparent outside.
SDL_Surface* Plate(int w, int h, float radius, Color color);
// rgb *= tint, then mixed with its own luminance: saturation 0 = grey.
void TintAndSaturate(SDL_Surface* s, Color tint, float saturation);
// Each channel times the colour's byte over 255, truncated: exactly what the renderer's colour
// and alpha modulation would make of the pixel, so a colour baked in draws like a tint.
void Modulate(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// The rect (within the surface) set to one pixel value, with ordinary stores: SDL's own fill
// streams past the cache, so what is drawn on top next misses it.
void Fill(SDL_Surface* s, int x, int y, int w, int h, uint32_t pixel);
// SDL's blended fill of an ARGB8888 or XRGB8888 surface's rect (within it) with the colour at
// alpha `a`, byte for byte, at a fraction of its cost.
void BlendFill(SDL_Surface* s, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a);
// Magenta and dark cross hatch, for pictures that cannot be found.
SDL_Surface* Placeholder();

}  // namespace mv::surface
