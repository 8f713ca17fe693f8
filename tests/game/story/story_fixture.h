// story_fixture.h: the game's scene with layout and pointer hits, for the story and level select screens
#pragma once
#include <memory>
#include <string>

#include "game/shell/ui_screen.h"
#include "tests/game/shell/shell_fixture.h"

namespace mv {
class HeadlessPlatform;
class UISystem;
}  // namespace mv
class UIBase;

class ScreenTest : public ShellTest {
 protected:
  ScreenTest();
  ~ScreenTest() override;
  void SetUp() override;
  void TearDown() override;

  // One host frame: the stand-ins advance (a video counts game time), then the frame runs.
  void Frame();
  void Frames(int n);
  // Runs frames while a video is on screen (5 s of game time), at least one so that an
  // immediate answer (a failed video) arrives too; the last frame delivers the answer.
  void WatchVideo();

  // Launches on a w × h display with layout and hit testing; null when sign-in failed.
  UIManager* LaunchWithUI(int w = 720, int h = 1280);

  // Opens a screen and runs a frame, so it has bound its buttons and laid itself out.
  template <class T>
  T* Open(UIScreenEnum screen) {
    return dynamic_cast<T*>(OpenScreen(screen));
  }
  UIBase* OpenScreen(UIScreenEnum screen);

  mv::GameObject* FindIn(mv::GameObject* root, const std::string& path);
  // The first object called `name` at or below `root`, hidden ones included.
  static mv::GameObject* FindNamed(mv::GameObject* root, const std::string& name);
  // The topmost raycast target at the centre of `o`, scrolled into view first.
  mv::GameObject* HitAtCentre(mv::GameObject* o);
  static bool IsUnder(const mv::GameObject* o, const mv::GameObject* ancestor);

  std::unique_ptr<mv::HeadlessPlatform> platform;
  std::unique_ptr<mv::UISystem> ui;
};
