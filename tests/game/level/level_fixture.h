// level_fixture.h: the game's scene with a level screen started on a chosen record
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/level/fail_ui.h"
#include "game/level/level_base.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/music_manager.h"
#include "tests/game/story/story_fixture.h"

class LevelTest : public ScreenTest {
 protected:
  // A record of our own: `prefab` decides which template is cloned.
  static Framework::Data::LevelPtr Record(int id, int nextId, const std::string& prefab = "Level1") {
    auto r = std::make_shared<Framework::Data::LevelTemplate>();
    r->id = std::to_string(id);
    r->nextId = std::to_string(nextId);
    r->prefab = prefab;
    r->result = "result " + std::to_string(id);
    r->hint = "hint " + std::to_string(id);
    return r;
  }
  static Framework::Data::LevelPtr Shipped(int id) { return DataManager::Instance()->GetLevelById(id); }

  // Launches past the first whole second of game time (so a new screen ticks in its first
  // frame), then opens the level screen on `level` as the story screen does.
  LevelUI* Start(const Framework::Data::LevelPtr& level) {
    if (!UIManager::Instance && !LaunchWithUI()) return nullptr;
    while (mv::Time::time < 1.5) Frame();
    auto* screen = dynamic_cast<LevelUI*>(UIManager::Instance->OpenUI(UIScreenEnum::LevelUI));
    if (screen) screen->InitLevel(level);
    Frame();
    // A new screen takes no press at first (UIManager::SCREEN_SETTLE_SECONDS); level tests
    // press at once and count frames from here, so the lock is lifted rather than waited out.
    mv::Input::pressLock = 0;
    return screen;
  }
  template <class T>
  T* Screen(UIScreenEnum value) {
    auto it = UIManager::Instance->UIList.find(value);
    return it == UIManager::Instance->UIList.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  bool IsOpen(UIScreenEnum value) {
    return UIManager::Instance->UIList.size() == 1 && UIManager::Instance->UIList.count(value) == 1;
  }
  // Runs frames until game time has crossed `n` more whole-second boundaries.
  void Boundaries(int n) {
    int target = static_cast<int>(std::floor(mv::Time::time)) + n;
    while (static_cast<int>(std::floor(mv::Time::time)) < target) Frame();
  }
  int Plays(const mv::AudioClip& clip) {
    int n = 0;
    for (const auto& p : mv::audio::Played()) n += p.clip == clip;
    return n;
  }
  int PassCount() { return mv::Prefs().GetInt("PassLeveKey11", 0); }
  // Whether `rect` lies wholly (to half a pixel) in the level area of the open level screen,
  // between its bars.
  bool InLevelArea(const mv::GameObject* rect) {
    auto* screen = Screen<LevelUI>(UIScreenEnum::LevelUI);
    if (!screen || !rect) return false;
    mv::Vec2 lo, hi, areaLo, areaHi;
    ScreenBox(rect, lo, hi);
    ScreenBox(screen->CenterLevel.get(), areaLo, areaHi);
    constexpr float e = 0.5f;
    return lo.x >= areaLo.x - e && lo.y >= areaLo.y - e && hi.x <= areaHi.x + e && hi.y <= areaHi.y + e;
  }
  static void ScreenBox(const mv::GameObject* rect, mv::Vec2& lo, mv::Vec2& hi) {
    mv::Vec2 c[4];
    mv::RectScreenCorners(rect, c);
    lo = hi = c[0];
    for (mv::Vec2 p : c) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }

  // Leaves the level screen to run out; the fail screen it opens.
  FailUI* RunOut(LevelUI* screen) {
    while (screen && IsOpen(UIScreenEnum::LevelUI)) Frame();
    return Screen<FailUI>(UIScreenEnum::FailUI);
  }
};
