// contact_sheet_tile.cpp: tiles screenshots into one labelled-by-order contact sheet PNG
//
//   contact_sheet_tile OUT.png COLUMNS THUMB_WIDTH IN.png...
// Each picture is scaled to THUMB_WIDTH (keeping its aspect) and placed left to right, top to
// bottom, on a dark sheet with a small gap, so every screen of the game can be seen at once.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s OUT.png COLUMNS THUMB_WIDTH IN.png...\n", argv[0]);
    return 2;
  }
  const int columns = std::max(1, std::atoi(argv[2]));
  const int thumbW = std::max(16, std::atoi(argv[3]));
  constexpr int kGap = 8;
  std::vector<SDL_Surface*> shots;
  int thumbH = 0;
  for (int i = 4; i < argc; ++i) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) {
      std::fprintf(stderr, "contact sheet: cannot read %s: %s\n", argv[i], IMG_GetError());
      continue;
    }
    thumbH = std::max(thumbH, thumbW * s->h / std::max(1, s->w));
    shots.push_back(s);
  }
  if (shots.empty()) return 1;
  const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGap + columns * (thumbW + kGap), kGap + rows * (thumbH + kGap),
                                                      32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return 1;
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 36, 34));
  for (size_t i = 0; i < shots.size(); ++i) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shots[i], SDL_PIXELFORMAT_ARGB8888, 0);
    int h = thumbW * argb->h / std::max(1, argb->w);
    SDL_Rect to{kGap + static_cast<int>(i % columns) * (thumbW + kGap),
                kGap + static_cast<int>(i / columns) * (thumbH + kGap), thumbW, h};
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(argb, nullptr, sheet, &to);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shots[i]);
  }
  int rc = IMG_SavePNG(sheet, argv[1]);
  SDL_FreeSurface(sheet);
  if (rc != 0) {
    std::fprintf(stderr, "contact sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  std::printf("wrote %s (%zu pictures)\n", argv[1], shots.size());
  return 0;
}
