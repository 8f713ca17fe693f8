// tea_fixture.h: a fresh game scene per test, signed in, with a fixed wall clock
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "game/shell/ui_screen.h"

namespace mv {
class GameObject;
class Scene;
}  // namespace mv
class UIBase;
class UIManager;

class TeaTest : public ::testing::Test {
 protected:
  TeaTest();
  ~TeaTest() override;

  // 2024/5/20 12:00:00 local time.
  static std::time_t Noon();

  void SetUp() override;
  void TearDown() override;

  // The game's scene, signed in, showing nothing but its start screen yet.
  UIManager* Launch();
  template <class T>
  T* Open(UIScreenEnum screen) {
    return dynamic_cast<T*>(OpenScreen(screen));
  }
  // Launches first when no game scene is up yet; null when that fails.
  UIBase* OpenScreen(UIScreenEnum screen);
  void Frame();
  void Seconds(double s);
  // The first object, hidden ones included, whose path ends with `suffix`.
  mv::GameObject* Find(const std::string& suffix) const;
  bool Shown(const std::string& suffix) const;
  std::string Toast() const;

 private:
  // Held by pointer so that a test file includes the scene's header only when it uses it.
  std::unique_ptr<mv::Scene> ownScene_;

 protected:
  mv::Scene& scene;
};
