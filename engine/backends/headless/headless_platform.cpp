// headless_platform.cpp: the off-screen backend over an SDL software renderer
//
// Implements: drawing (shared SdlRenderer on an SDL_Surface, which keeps the picture between
// frames, so only what changed is drawn again), PNG screenshots, a recorded
// sound list, text-input on/off flag, a monotonic clock, synthetic input events (pointer
// edges, wheel, back key, focus) and resizing, for tests of the input and window paths.
// Does not: open a display or the video subsystem, read any input device, play audio.
#include "engine/backends/headless/headless_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <utility>

#include "engine/core/log.h"

namespace mv {

namespace {
// ARGB8888 <-> ABGR8888 (RGBA bytes on a little-endian machine), in place.
void SwapRedAndBlue(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      row[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
  }
}
}  // namespace

struct HeadlessPlatform::State {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> draw;
  int width = 0, height = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

HeadlessPlatform::HeadlessPlatform(int width, int height) : state_(std::make_unique<State>()) {
  Resize(width, height);
}

bool HeadlessPlatform::Resize(int width, int height) {
  State& s = *state_;
  s.draw.reset();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.surface) SDL_FreeSurface(s.surface);
  s.renderer = nullptr;
  s.surface = nullptr;
  s.width = width > 0 ? width : 720;
  s.height = height > 0 ? height : 1280;
  s.surface = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s.surface) s.renderer = SDL_CreateSoftwareRenderer(s.surface);
  if (!s.renderer) {
    LogError(std::string("headless: no software renderer: ") + SDL_GetError());
    return false;
  }
  s.draw = std::make_unique<SdlRenderer>(s.renderer, s.surface);
  return true;
}

HeadlessPlatform::~HeadlessPlatform() {
  State& s = *state_;
  s.draw.reset();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.surface) SDL_FreeSurface(s.surface);
}

void HeadlessPlatform::PollInput(PlatformInput& input) {
  input.displayWidth = state_->width;
  input.displayHeight = state_->height;
  input.pointerEdges = std::move(edges_);
  edges_.clear();
  input.pointerDown = down_;
  input.pointerX = pointer_.x;
  input.pointerY = pointer_.y;
  input.wheelY = std::exchange(wheel_, 0.0f);
  input.back = std::exchange(back_, false);
  input.focused = focused_;
}

void HeadlessPlatform::QueuePointer(bool down, Vec2 pixel) {
  edges_.push_back({down, pixel.x, pixel.y});
  down_ = down;
  pointer_ = pixel;
}

void HeadlessPlatform::Present(const DrawList& list) {
  State& s = *state_;
  if (s.draw && s.draw->Draw(list)) SDL_RenderPresent(s.renderer);
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
  State& s = *state_;
  if (!s.surface) {
    LogError("headless: no surface to save to " + path);
    return false;
  }
  // The PNG writer wants RGBA bytes: the screen is reordered in place and back, rather than
  // converted into a second screen-sized copy.
  SwapRedAndBlue(s.surface);
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(s.surface->pixels, s.surface->w, s.surface->h, 32,
                                                         s.surface->pitch, SDL_PIXELFORMAT_RGBA32);
  bool ok = rgba && IMG_SavePNG(rgba, path.c_str()) == 0;
  if (!ok) LogError("headless: could not write " + path + ": " + IMG_GetError());
  if (rgba) SDL_FreeSurface(rgba);
  SwapRedAndBlue(s.surface);
  return ok;
}

double HeadlessPlatform::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->start).count();
}

Color HeadlessPlatform::PixelAt(int x, int y) const {
  const SDL_Surface* s = state_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  const auto* row =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  Uint8 r, g, b, a;
  SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

int HeadlessPlatform::Width() const { return state_->width; }
int HeadlessPlatform::Height() const { return state_->height; }
SdlRenderer* HeadlessPlatform::Renderer() { return state_->draw.get(); }

const std::vector<std::string>& PlayedSounds(const Platform& platform) {
  static const std::vector<std::string> kNone;
  const auto* headless = dynamic_cast<const HeadlessPlatform*>(&platform);
  return headless ? headless->PlayedSounds() : kNone;
}

std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height) {
  return std::make_unique<HeadlessPlatform>(width, height);
}

}  // namespace mv
