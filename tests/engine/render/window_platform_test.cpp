// window_platform_test.cpp: a smoke test of the desktop window backend, only with a display
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"

namespace mv {
namespace {

TEST(WindowPlatform, OpensDrawsAndScreenshots) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto platform = CreateWindowPlatform(180, 320);
  ASSERT_NE(platform, nullptr);
  PlatformInput input;
  platform->PollInput(input);
  EXPECT_GT(input.displayWidth, 0);
  EXPECT_GT(input.displayHeight, input.displayWidth) << "portrait";
  DrawList list;
  list.displayWidth = input.displayWidth;
  list.displayHeight = input.displayHeight;
  list.clearColor = {0.2f, 0.4f, 0.6f, 1};
  DrawCommand c;
  c.corners[0] = {10, 60};
  c.corners[1] = {10, 10};
  c.corners[2] = {60, 10};
  c.corners[3] = {60, 60};
  c.width = c.height = 50;
  list.commands.push_back(c);
  platform->Present(list);
  platform->StartTextInput();
  platform->PollInput(input);
  platform->StopTextInput();
  platform->PlaySound("Audio/none");  // missing clip or no audio device: silent, no crash
  auto shot = std::filesystem::temp_directory_path() / "mv_window_smoke.png";
  EXPECT_TRUE(platform->SaveScreenshot(shot.string()));
  // The file holds what was drawn, channels in their places: the clear colour 0.2, 0.4, 0.6.
  SDL_Surface* file = IMG_Load(shot.string().c_str());
  ASSERT_NE(file, nullptr);
  SDL_Surface* read = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(file);
  ASSERT_NE(read, nullptr);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(*static_cast<const Uint32*>(read->pixels), read->format, &r, &g, &b);
  EXPECT_NEAR(r, 51, 1);
  EXPECT_NEAR(g, 102, 1);
  EXPECT_NEAR(b, 153, 1);
  SDL_FreeSurface(read);
  std::filesystem::remove(shot);
}

// Events as the window system would queue them between two polls.
void Push(Uint32 type, Uint8 buttonOrWindowEvent = 0, SDL_Keycode key = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
    e.button.button = buttonOrWindowEvent;
    e.button.x = 20;
    e.button.y = 30;
  } else if (type == SDL_WINDOWEVENT) {
    e.window.event = buttonOrWindowEvent;
  } else if (type == SDL_KEYDOWN) {
    e.key.keysym.sym = key;
  } else if (type == SDL_MOUSEWHEEL) {
    e.wheel.y = 2;
  }
  SDL_PushEvent(&e);
}

TEST(WindowPlatform, ReportsEveryPressTheWheelTheBackKeyAndFocus) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto platform = CreateWindowPlatform(180, 320);
  ASSERT_NE(platform, nullptr);
  PlatformInput input;
  platform->PollInput(input);  // the window's own opening events
  // The click that focuses the window is the player's first tap.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH), "1");
  Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  Push(SDL_MOUSEWHEEL);
  Push(SDL_KEYDOWN, 0, SDLK_ESCAPE);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  platform->PollInput(input);
  ASSERT_EQ(input.pointerEdges.size(), 2u);
  EXPECT_TRUE(input.pointerEdges[0].down);
  EXPECT_FALSE(input.pointerEdges[1].down);
  EXPECT_FALSE(input.pointerDown);
  EXPECT_FLOAT_EQ(input.wheelY, 2);
  EXPECT_TRUE(input.back);
  EXPECT_FALSE(input.focused);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  Push(SDL_KEYDOWN, 0, SDLK_AC_BACK);
  platform->PollInput(input);
  EXPECT_TRUE(input.pointerEdges.empty());
  EXPECT_TRUE(input.back);
  EXPECT_TRUE(input.focused);
}

// The window's screenshot as ARGB8888 pixels; null when it could not be written or read.
SDL_Surface* Shot(Platform& platform) {
  auto file = std::filesystem::temp_directory_path() / "mv_window_partial.png";
  if (!platform.SaveScreenshot(file.string())) return nullptr;
  SDL_Surface* png = IMG_Load(file.string().c_str());
  std::filesystem::remove(file);
  if (!png) return nullptr;
  SDL_Surface* read = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  return read;
}

Uint32 Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFFu;
}

// Whatever the renderer keeps of the picture between presents (a software window its surface,
// an accelerated one nothing), a frame drawn in part shows what the whole frame shows.
TEST(WindowPlatform, AFrameDrawnInPartShowsTheWholePicture) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto platform = CreateWindowPlatform(180, 320);
  ASSERT_NE(platform, nullptr);
  PlatformInput input;
  platform->PollInput(input);
  DrawList list;
  list.displayWidth = input.displayWidth;
  list.displayHeight = input.displayHeight;
  list.clearColor = Color::Hex(0x336699);
  auto square = [](float x, float y, uint32_t rgb) {
    DrawCommand c;
    c.corners[0] = {x, y + 30}, c.corners[1] = {x, y}, c.corners[2] = {x + 30, y}, c.corners[3] = {x + 30, y + 30};
    c.width = c.height = 30;
    c.color = Color::Hex(rgb);
    return c;
  };
  list.commands = {square(10, 10, 0xFF0000), square(100, 10, 0x00FF00)};
  platform->Present(list);
  platform->Present(list);  // still: nothing drawn, the window keeps its picture
  list.commands[0] = square(10, 100, 0xFF0000);
  platform->Present(list);
  SDL_Surface* part = Shot(*platform);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(Pixel(part, 20, 20), 0x336699u) << "where the square was";
  EXPECT_EQ(Pixel(part, 20, 110), 0xFF0000u) << "where it went";
  EXPECT_EQ(Pixel(part, 110, 20), 0x00FF00u) << "kept from the frames before";
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  platform->PollInput(input);
  platform->Present(list);  // the picture was lost: drawn whole
  SDL_Surface* whole = Shot(*platform);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(part->h, whole->h);
  for (int y = 0; y < part->h; ++y) {
    ASSERT_EQ(std::memcmp(static_cast<Uint8*>(part->pixels) + y * part->pitch,
                          static_cast<Uint8*>(whole->pixels) + y * whole->pitch, part->w * 4), 0)
        << "row " << y;
  }
  SDL_FreeSurface(part);
  SDL_FreeSurface(whole);
}

// A hidden 120 x 80 window with an accelerated renderer (not SDL's software one), or the reason
// there is none here.
struct AcceleratedWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  const char* skip = "";
  AcceleratedWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      skip = "no display";
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !(window = SDL_CreateWindow("test", 0, 0, 120, 80, SDL_WINDOW_HIDDEN))) {
      skip = "no window";
      return;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
    if (!renderer) skip = "no accelerated renderer";
  }
  ~AcceleratedWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// An accelerated renderer's back buffer holds nothing dependable after a present (WebGL clears
// it): here it is filled with a wrong colour after each one. The renderer keeps its picture
// elsewhere, so a frame drawn in part still shows all of it.
TEST(WindowPlatform, APartFrameDoesNotNeedTheBackBuffer) {
  AcceleratedWindow w;
  if (!w.renderer) GTEST_SKIP() << w.skip;
  SDL_Renderer* renderer = w.renderer;
  {
    SdlRenderer draw(renderer);
    DrawList list;
    list.displayWidth = 120;
    list.displayHeight = 80;
    list.clearColor = Color::Hex(0x336699);
    DrawCommand c;
    c.corners[0] = {10, 40}, c.corners[1] = {10, 10}, c.corners[2] = {40, 10}, c.corners[3] = {40, 40};
    c.width = c.height = 30;
    c.color = Color::Hex(0xFF0000);
    list.commands = {c, c};
    for (Vec2& p : list.commands[1].corners) p.x += 60;
    auto frame = [&] {
      ASSERT_TRUE(draw.Draw(list));
      SDL_RenderPresent(renderer);
      SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
      SDL_RenderClear(renderer);
    };
    frame();
    for (Vec2& p : list.commands[0].corners) p.y += 30;
    frame();
    ASSERT_LT(draw.Stats().drawnPixels, 120 * 80 / 2) << "drawn in part";
    ASSERT_TRUE(draw.Draw(list) == false);
    for (Vec2& p : list.commands[0].corners) p.x += 1;
    ASSERT_TRUE(draw.Draw(list));  // into the back buffer, which is then read
    Uint32 px[120 * 80];
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px, 120 * 4), 0);
    EXPECT_EQ(px[15 * 120 + 15] & 0xFFFFFFu, 0x336699u) << "where the first square was";
    EXPECT_EQ(px[55 * 120 + 25] & 0xFFFFFFu, 0xFF0000u) << "where it is";
    EXPECT_EQ(px[25 * 120 + 85] & 0xFFFFFFu, 0xFF0000u) << "the square that stayed";
    EXPECT_EQ(px[75 * 120 + 100] & 0xFFFFFFu, 0x336699u) << "the clear colour";
  }
}

// A window over its pixel budget draws fewer pixels than it shows: the picture is kept at the
// list's size and stretched over the whole output as it is copied there.
TEST(WindowPlatform, APictureDrawnSmallerThanTheWindowFillsIt) {
  AcceleratedWindow w;
  if (!w.renderer) GTEST_SKIP() << w.skip;
  SDL_Renderer* renderer = w.renderer;
  {
    SdlRenderer draw(renderer);
    DrawList list;
    list.displayWidth = 60;  // half the window each way
    list.displayHeight = 40;
    list.clearColor = Color::Hex(0x336699);
    DrawCommand c;  // the right half of the drawing
    c.corners[0] = {30, 40}, c.corners[1] = {30, 0}, c.corners[2] = {60, 0}, c.corners[3] = {60, 40};
    c.width = 30, c.height = 40;
    c.color = Color::Hex(0xFF0000);
    list.commands = {c};
    ASSERT_TRUE(draw.Draw(list));
    Uint32 px[120 * 80];
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px, 120 * 4), 0);
    EXPECT_EQ(px[40 * 120 + 20] & 0xFFFFFFu, 0x336699u) << "the left half of the window";
    EXPECT_EQ(px[40 * 120 + 100] & 0xFFFFFFu, 0xFF0000u) << "the right half of the window";
    EXPECT_EQ(px[75 * 120 + 110] & 0xFFFFFFu, 0xFF0000u) << "its far corner";
  }
}

}  // namespace
}  // namespace mv
