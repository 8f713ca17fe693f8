// ui_test_util.h: a scene with a canvas, a recording platform and pointer helpers for UI tests
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace mv {
class GameObject;
class Scene;
class UISystem;
}  // namespace mv

namespace mv::testing_ui {

class FakePlatform;

void ResetInput(int w, int h);

// Puts the input statics back to the phone defaults when a test ends, for the tests after it.
struct InputRestore {
  ~InputRestore();
};

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int w = 720, int h = 1280);
  ~UiTest() override;

  // A centre-anchored rect at `pos` (canvas units from the parent's centre) with an image.
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool image = true);
  void Frame(int n = 1);
  void Pointer(bool down, Vec2 px);
  void Tap(Vec2 px);
  // Press at `from`, move to `to` in `steps` frames, release there.
  void DragPath(Vec2 from, Vec2 to, int steps);
  static Vec2 Center(const GameObject* o);

  InputRestore restore;

 private:
  // Held by pointer so that a test file includes the headers of only the parts it uses.
  std::unique_ptr<Scene> ownScene_;
  std::unique_ptr<FakePlatform> ownPlatform_;
  std::unique_ptr<UISystem> ownUi_;

 protected:
  Scene& scene;
  FakePlatform& platform;
  UISystem& ui;
  GameObject* canvas = nullptr;
};

}  // namespace mv::testing_ui
