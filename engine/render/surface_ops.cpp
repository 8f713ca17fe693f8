// surface_ops.cpp: CPU work on 32-bit ARGB surfaces (plates, masks, scaling, compositing, grey)
#include "engine/render/surface_ops.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mv::surface {
namespace {

uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

struct Premul {
  float a = 0, r = 0, g = 0, b = 0;
};

// lround for 0 <= x <= 255 without the library call: x + 0.5 is exact in double, so truncating
// it rounds halves away from zero as lround does.
uint32_t RoundByte(float x) { return static_cast<uint32_t>(static_cast<double>(x) + 0.5); }

// byte / 255.0f for every byte, the same quotients as dividing each time.
struct ByteFractions {
  float of[256];
  ByteFractions() {
    for (int i = 0; i < 256; ++i) of[i] = static_cast<float>(i) / 255.0f;
  }
};
const ByteFractions kFraction;

Premul Unpack(uint32_t p) {
  float a = kFraction.of[p >> 24];
  return {a, kFraction.of[(p >> 16) & 255] * a, kFraction.of[(p >> 8) & 255] * a, kFraction.of[p & 255] * a};
}

uint32_t Pack(Premul c) {
  auto byte = [](float v) { return RoundByte(std::clamp(v, 0.f, 1.f) * 255); };
  if (c.a <= 0) return 0;
  return byte(c.a) << 24 | byte(c.r / c.a) << 16 | byte(c.g / c.a) << 8 | byte(c.b / c.a);
}

// Coverage of pixel (x, y) by a w x h rounded rect (radius < 0: ellipse).
float Coverage(float x, float y, float w, float h, float radius) {
  float px = x + 0.5f - w / 2, py = y + 0.5f - h / 2;
  float d;
  if (radius < 0) {
    float a = w / 2, b = h / 2;
    float f = px * px / (a * a) + py * py / (b * b) - 1;
    float gx = 2 * px / (a * a), gy = 2 * py / (b * b);
    float g = std::sqrt(gx * gx + gy * gy);
    d = g > 1e-6f ? f / g : -std::min(a, b);
  } else {
    float r = std::min(radius, std::min(w, h) / 2);
    float qx = std::fabs(px) - (w / 2 - r), qy = std::fabs(py) - (h / 2 - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
  }
  return std::clamp(0.5f - d, 0.f, 1.f);
}

}  // namespace

SDL_Surface* Create(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

SDL_Surface* Scale(SDL_Surface* src, int w, int h) {
  SDL_Surface* dst = Create(w, h);
  if (!dst || !src) return dst;
  int sw = src->w, sh = src->h;
  std::vector<Premul> in(static_cast<size_t>(sw) * sh);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* row = Row(src, y);
    for (int x = 0; x < sw; ++x) in[static_cast<size_t>(y) * sw + x] = Unpack(row[x]);
  }
  float fx = static_cast<float>(sw) / w, fy = static_cast<float>(sh) / h;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = Row(dst, y);
    for (int x = 0; x < w; ++x) {
      Premul sum;
      if (fx > 1 || fy > 1) {
        // Box filter over the source pixels this one covers.
        int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * fx));
        int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * fy));
        x1 = std::min(x1, sw);
        y1 = std::min(y1, sh);
        for (int yy = y0; yy < y1; ++yy) {
          for (int xx = x0; xx < x1; ++xx) {
            const Premul& p = in[static_cast<size_t>(yy) * sw + xx];
            sum.a += p.a;
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
          }
        }
        float n = static_cast<float>((x1 - x0) * (y1 - y0));
        sum = {sum.a / n, sum.r / n, sum.g / n, sum.b / n};
      } else {
        float sx = std::clamp((x + 0.5f) * fx - 0.5f, 0.f, sw - 1.f);
        float sy = std::clamp((y + 0.5f) * fy - 0.5f, 0.f, sh - 1.f);
        int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
        int jx = std::min(ix + 1, sw - 1), jy = std::min(iy + 1, sh - 1);
        float tx = sx - ix, ty = sy - iy;
        auto at = [&](int xx, int yy) { return in[static_cast<size_t>(yy) * sw + xx]; };
        Premul p00 = at(ix, iy), p10 = at(jx, iy), p01 = at(ix, jy), p11 = at(jx, jy);
        auto mix = [&](float a, float b, float c, float d) {
          return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
        };
        sum = {mix(p00.a, p10.a, p01.a, p11.a), mix(p00.r, p10.r, p01.r, p11.r),
               mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b)};
      }
      row[x] = Pack(sum);
    }
  }
  return dst;
}

void Over(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  if (!dst || !src) return;
  // Over a transparent pixel the result depends on the source pixel alone, and text and emoji
  // are composited onto fresh surfaces in one colour under varying alpha: results over clear
  // pixels are kept by source alpha (an empty slot never matches, alpha 0 being skipped).
  struct Seen {
    uint32_t in = 0, out = 0;
  } overClear[256];
  for (int sy = std::max(0, -y); sy < src->h && y + sy < dst->h; ++sy) {
    const uint32_t* in = Row(src, sy);
    uint32_t* out = Row(dst, y + sy);
    for (int sx = std::max(0, -x); sx < src->w && x + sx < dst->w; ++sx) {
      uint32_t s = in[sx];
      if ((s >> 24) == 0) continue;
      if ((s >> 24) == 255) {
        out[x + sx] = s;
        continue;
      }
      Seen& seen = overClear[s >> 24];
      bool clear = out[x + sx] == 0;
      if (clear && seen.in == s) {
        out[x + sx] = seen.out;
        continue;
      }
      Premul a = Unpack(s), b = Unpack(out[x + sx]);
      float k = 1 - a.a;
      out[x + sx] = Pack({a.a + b.a * k, a.r + b.r * k, a.g + b.g * k, a.b + b.b * k});
      if (clear) seen = {s, out[x + sx]};
    }
  }
}

void MaskRounded(SDL_Surface* s, float radius) {
  if (!s) return;
  float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
  auto cover = [](uint32_t& p, float c) {
    uint32_t a = RoundByte((p >> 24) * c);
    p = (p & 0x00FFFFFFu) | a << 24;
  };
  for (int y = 0; y < s->h; ++y) {
    uint32_t* row = Row(s, y);
    // The coverage of pixel x equals that of its mirror w-1-x (it depends on the distance from
    // the centre, computed exactly), and does not fall towards the centre: each row is walked in
    // from both ends only until a pixel is wholly covered.
    for (int x = 0, mirror = s->w - 1; x <= mirror; ++x, --mirror) {
      float c = Coverage(static_cast<float>(x), static_cast<float>(y), w, h, radius);
      if (c >= 1) break;
      cover(row[x], c);
      if (mirror != x) cover(row[mirror], c);
    }
  }
}

SDL_Surface* Plate(int w, int h, float radius, Color color) {
  SDL_Surface* s = Create(w, h);
  if (!s) return s;
  auto byte = [](float v) { return RoundByte(Clamp01(v) * 255); };
  SDL_FillRect(s, nullptr,
               byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b));
  MaskRounded(s, radius);
  return s;
}

void TintAndSaturate(SDL_Surface* s, Color tint, float saturation) {
  if (!s) return;
  // The new colour depends on the old colour alone, and neighbours mostly share one (rendered
  // text is one colour under varying alpha): the last result is kept for the next pixel.
  uint32_t lastIn = 0, lastOut = 0;
  bool haveLast = false;
  for (int y = 0; y < s->h; ++y) {
    uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      if (haveLast && (p & 0x00FFFFFFu) == lastIn) {
        row[x] = (p & 0xFF000000u) | lastOut;
        continue;
      }
      float r = kFraction.of[(p >> 16) & 255] * tint.r, g = kFraction.of[(p >> 8) & 255] * tint.g,
            b = kFraction.of[p & 255] * tint.b;
      float l = 0.299f * r + 0.587f * g + 0.114f * b;
      r = Lerp(l, r, saturation);
      g = Lerp(l, g, saturation);
      b = Lerp(l, b, saturation);
      auto byte = [](float v) { return RoundByte(Clamp01(v) * 255); };
      lastIn = p & 0x00FFFFFFu;
      lastOut = byte(r) << 16 | byte(g) << 8 | byte(b);
      haveLast = true;
      row[x] = (p & 0xFF000000u) | lastOut;
    }
  }
}

void Modulate(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!s) return;
  // Plates are one colour under a mask: the last result is kept for the next pixel.
  uint32_t lastIn = 0, lastOut = 0;
  for (int y = 0; y < s->h; ++y) {
    uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      if (p != lastIn) {
        uint32_t pa = (p >> 24) * a / 255, pr = ((p >> 16) & 255) * r / 255;
        uint32_t pg = ((p >> 8) & 255) * g / 255, pb = (p & 255) * b / 255;
        lastIn = p;
        lastOut = pa << 24 | pr << 16 | pg << 8 | pb;
      }
      row[x] = lastOut;
    }
  }
}

void Fill(SDL_Surface* s, int x, int y, int w, int h, uint32_t pixel) {
  if (!s) return;
  for (int row = y; row < y + h; ++row) std::fill_n(Row(s, row) + x, w, pixel);
}

void BlendFill(SDL_Surface* s, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a) {
  if (!s) return;
  // Each byte becomes byte * (255 - a) / 255 + colour * a / 255 (alpha: + a), truncated as the
  // renderer truncates; t / 255 for t <= 255 * 255 is (t + 1 + (t >> 8)) >> 8 exactly. Written
  // byte by byte in 16 bits, the loop becomes vector code (a byte singled out in it would keep
  // it scalar: the renderer's 0 in the unused byte of an XRGB surface is a pass of its own).
  const uint16_t inva = static_cast<uint16_t>(255u - a);
  const uint8_t add[4] = {static_cast<uint8_t>(b * a / 255u), static_cast<uint8_t>(g * a / 255u),
                          static_cast<uint8_t>(r * a / 255u), a};  // B G R A in memory
  const bool unusedByte = s->format->Amask == 0;
  for (int row = y; row < y + h; ++row) {
    uint32_t* pixels = Row(s, row) + x;
    uint8_t* p = reinterpret_cast<uint8_t*>(pixels);
    for (int i = 0; i < w; ++i) {
      for (int k = 0; k < 4; ++k) {
        uint16_t t = static_cast<uint16_t>(p[4 * i + k] * inva);
        p[4 * i + k] = static_cast<uint8_t>(((t + 1 + (t >> 8)) >> 8) + add[k]);
      }
    }
    if (unusedByte) {
      for (int i = 0; i < w; ++i) pixels[i] &= 0x00FFFFFFu;
    }
  }
}

SDL_Surface* Placeholder() {
  constexpr int kSize = 32;
  SDL_Surface* s = Create(kSize, kSize);
  if (!s) return s;
  for (int y = 0; y < kSize; ++y) {
    uint32_t* row = Row(s, y);
    for (int x = 0; x < kSize; ++x) {
      bool line = (x + y) % 8 < 2 || (x - y + kSize) % 8 < 2;
      row[x] = line ? 0xFF301030u : 0xFFE040C0u;
    }
  }
  return s;
}

}  // namespace mv::surface
