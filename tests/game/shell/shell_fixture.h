// shell_fixture.h: a fresh game scene per test, launched on a display of a chosen size
#pragma once
#include <gtest/gtest.h>

#include <memory>

namespace mv {
class GameObject;
class Scene;
}  // namespace mv
class UIManager;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;
  void SetUp() override;
  void TearDown() override;

  // Builds the game's scene on a display of w × h pixels and runs its first frame.
  UIManager* Launch(int w = 720, int h = 1280);
  void Frame();
  void Frames(int n);

 private:
  // Held by pointer so that a test file includes the scene's header only when it uses it.
  std::unique_ptr<mv::Scene> ownScene_;

 protected:
  mv::Scene& scene;
  mv::GameObject* root = nullptr;
};
