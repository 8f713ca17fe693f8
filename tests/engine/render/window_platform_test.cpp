// window_platform_test.cpp: a smoke test of the desktop window backend, only with a display
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  std::filesystem::remove(shot);
}

}  // namespace
}  // namespace mv
