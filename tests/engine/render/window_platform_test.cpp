// window_platform_test.cpp: a smoke test of the desktop window backend, only with a display
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/platform.h"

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

}  // namespace
}  // namespace mv
