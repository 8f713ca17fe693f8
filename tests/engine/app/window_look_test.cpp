// window_look_test.cpp: the window's title and icon come from the resources and can be drawn
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/host.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/platform/platform.h"

namespace mv {
namespace {

TEST(WindowLook, TitleAndIconFromTheResources) {
  WindowLook look = ReadWindowLook();
  EXPECT_EQ(look.title, "奶茶小星的恋爱日记");
  ASSERT_FALSE(look.icon.empty());
  HeadlessPlatform platform(64, 64);
  ASSERT_NE(platform.Renderer(), nullptr);
  SDL_Surface* icon = platform.Renderer()->LoadPicture(look.icon);
  ASSERT_NE(icon, nullptr) << look.icon;
  EXPECT_GE(icon->w, 64);
  EXPECT_EQ(icon->w, icon->h);
  SDL_FreeSurface(icon);
}

}  // namespace
}  // namespace mv
