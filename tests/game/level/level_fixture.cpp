// level_fixture.cpp: the level fixture's records, start, screen lookups and measures
#include "tests/game/level/level_fixture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "game/level/fail_ui.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"

// Gives level tests a running level screen and the means to inspect it. A record is built by hand
// or fetched from the data table, Start shows it on the level screen, and the lookups then read
// the UIManager's open screens, the played clips and the stored progress. Time moves by running
// frames, so waits are counted in whole seconds of game time. Start has to come before the screen
// lookups, which need a live UIManager::Instance.
Framework::Data::LevelPtr LevelTest::Record(int id, int nextId, const std::string& prefab) {
  auto r = std::make_shared<Framework::Data::LevelTemplate>();
  r->id = std::to_string(id);
  r->nextId = std::to_string(nextId);
  r->prefab = prefab;
  r->result = "result " + std::to_string(id);
  r->hint = "hint " + std::to_string(id);
  return r;
}

Framework::Data::LevelPtr LevelTest::Shipped(int id) { return DataManager::Instance()->GetLevelById(id); }

LevelUI* LevelTest::Start(const Framework::Data::LevelPtr& level) {
  // A second Start in the same test finds the manager alive and reuses the running game instead of
  // launching again.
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

UIBase* LevelTest::ScreenOf(UIScreenEnum value) {
  auto it = UIManager::Instance->UIList.find(value);
  return it == UIManager::Instance->UIList.end() ? nullptr : it->second.get();
}

bool LevelTest::IsOpen(UIScreenEnum value) {
  return UIManager::Instance->UIList.size() == 1 && UIManager::Instance->UIList.count(value) == 1;
}

void LevelTest::Boundaries(int n) {
  // At time 2.3 with n = 2 the target is 4, so frames run until time reaches 4.0; n = 0 runs none.
  int target = static_cast<int>(std::floor(mv::Time::time)) + n;
  while (static_cast<int>(std::floor(mv::Time::time)) < target) Frame();
}

int LevelTest::Plays(const std::string& clip) {
  int n = 0;
  for (const auto& p : mv::audio::Played()) n += p.clip == clip;
  return n;
}

int LevelTest::PassCount() { return mv::Prefs().GetInt("PassLeveKey11", 0); }

bool LevelTest::InLevelArea(const mv::GameObject* rect) {
  auto* screen = Screen<LevelUI>(UIScreenEnum::LevelUI);
  if (!screen || !rect) return false;
  mv::Vec2 lo, hi, areaLo, areaHi;
  ScreenBox(rect, lo, hi);
  ScreenBox(screen->CenterLevel.get(), areaLo, areaHi);
  constexpr float e = 0.5f;
  return lo.x >= areaLo.x - e && lo.y >= areaLo.y - e && hi.x <= areaHi.x + e && hi.y <= areaHi.y + e;
}

void LevelTest::ScreenBox(const mv::GameObject* rect, mv::Vec2& lo, mv::Vec2& hi) {
  mv::Vec2 c[4];
  mv::RectScreenCorners(rect, c);
  // Seeding both bounds with a real corner lets the loop take the corners in any order, and a
  // turned rect gets its upright bounding box.
  lo = hi = c[0];
  for (mv::Vec2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

// Stops once the level screen is no longer the sole open one; the result is null if something
// other than the fail screen took its place.
FailUI* LevelTest::RunOut(LevelUI* screen) {
  while (screen && IsOpen(UIScreenEnum::LevelUI)) Frame();
  return Screen<FailUI>(UIScreenEnum::FailUI);
}
