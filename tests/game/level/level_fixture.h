// level_fixture.h: the game's scene with a level screen started on a chosen record
#pragma once
#include <string>

#include "game/shell/data_table.h"
#include "game/shell/ui_screen.h"
#include "tests/game/story/story_fixture.h"

namespace mv {
struct Vec2;
}  // namespace mv
class FailUI;
class LevelUI;

class LevelTest : public ScreenTest {
 protected:
  // A record of our own: `prefab` decides which template is cloned.
  static Framework::Data::LevelPtr Record(int id, int nextId, const std::string& prefab = "Level1");
  static Framework::Data::LevelPtr Shipped(int id);

  // Launches past the first whole second of game time (so a new screen ticks in its first
  // frame), then opens the level screen on `level` as the story screen does.
  LevelUI* Start(const Framework::Data::LevelPtr& level);

  // The open screen of that kind, or null.
  template <class T>
  T* Screen(UIScreenEnum value) {
    return dynamic_cast<T*>(ScreenOf(value));
  }
  UIBase* ScreenOf(UIScreenEnum value);
  bool IsOpen(UIScreenEnum value);
  // Runs frames until game time has crossed `n` more whole-second boundaries.
  void Boundaries(int n);
  // How often the clip of that name has played.
  int Plays(const std::string& clip);
  int PassCount();
  // Whether `rect` lies wholly (to half a pixel) in the level area of the open level screen,
  // between its bars.
  bool InLevelArea(const mv::GameObject* rect);
  static void ScreenBox(const mv::GameObject* rect, mv::Vec2& lo, mv::Vec2& hi);

  // Leaves the level screen to run out; the fail screen it opens.
  FailUI* RunOut(LevelUI* screen);
};
