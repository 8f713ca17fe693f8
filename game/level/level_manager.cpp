// level_manager.cpp: progress, bricks and the shared level tools, all read through the settings store
#include "game/level/level_manager.h"

#include <algorithm>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/settings/settings.h"
#include "game/level/level_base.h"
#include "game/level/level_tools.h"
#include "game/shell/data_manager.h"

MV_COMPONENT(LevelManager, Component) {
  MV_FIELD(level19Num);
  MV_FIELD(level30Num);
}

namespace {
LevelManager* g_instance = nullptr;
}

LevelManager* LevelManager::Instance() {
  if (!g_instance) g_instance = mv::Scene::Current().CreateObject("LevelManager")->AddComponent<LevelManager>();
  return g_instance;
}

void LevelManager::OnDestroy() {
  // Clearing the pointer lets the next Instance() call build a new object; the comparison keeps
  // another copy's destruction from dropping the live one.
  if (g_instance == this) g_instance = nullptr;
}

namespace {
struct LevelRange {
  int first = 0, last = 0, count = 0;
};
// Read from the level table at each call (the data store loads it on first use): a test or a
// tool that loads other tables sees their levels.
LevelRange Levels() {
  DataManager::Instance();
  LevelRange r;
  for (const auto& [id, level] : Framework::Data::DataTable::level) {
    r.first = r.count == 0 ? id : std::min(r.first, id);
    r.last = r.count == 0 ? id : std::max(r.last, id);
    ++r.count;
  }
  return r;
}
}  // namespace

int LevelManager::FirstLevel() { return Levels().first; }
int LevelManager::LastLevel() { return Levels().last; }
int LevelManager::LevelCount() { return Levels().count; }

LevelTools* LevelManager::GetLevelTools() {
  if (!levelTools) levelTools = gameObject()->AddComponent<LevelTools>();
  return levelTools.get();
}

int LevelManager::PassLevel() const { return mv::Prefs().GetInt(PassLeveKey, 0); }
void LevelManager::SetPassLevel(int value) { mv::Prefs().SetInt(PassLeveKey, std::min(value, LastLevel())); }

int LevelManager::CurrentLevelId() const {
  int id = mv::Prefs().GetInt(CurrentLevelKey, 0);
  return id == 0 ? FirstLevel() : id;
}
void LevelManager::SetCurrentLevelId(int value) { mv::Prefs().SetInt(CurrentLevelKey, value); }

int LevelManager::money() const { return mv::Prefs().GetInt(Z_Key, 0); }
void LevelManager::SetMoney(int value) { mv::Prefs().SetInt(Z_Key, value); }

int LevelManager::GetCanPlayLevel() const { return std::min(PassLevel() + 1, LastLevel()); }

std::optional<UIScreenEnum> LevelManager::ScreenAfter(int nextId) {
  if (nextId == NEXT_STORY_CHAPTERS) return UIScreenEnum::StoryUI;
  if (nextId == NEXT_TEA_SHOP) return UIScreenEnum::TeaUI;
  return std::nullopt;
}

void LevelManager::ApplyProgressStep(const Framework::Data::LevelTemplate& level) {
  const std::string& key = Instance()->PassLeveKey;
  int p = mv::Prefs().GetInt(key, 0);
  // At least, not strictly above: replaying the level equal to the count advances it too.
  if (level.GetId() >= p) mv::Prefs().SetInt(key, std::min(p + 1, LastLevel()));
}
