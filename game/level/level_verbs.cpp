// level_verbs.cpp: the scripted runner's step that plays a level template on the level screen
#include "game/level/level_verbs.h"

#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/shell_verbs.h"
#include "game/shell/ui_manager.h"

namespace {

// The table's row for a level template, or a record of its own for a template no row names
// (the starting point of new levels): id 0, so it shows as level 0 and has
// no level after it.
Framework::Data::LevelPtr RecordForPrefab(const std::string& prefab) {
  DataManager::Instance();  // loads the tables
  for (const auto& [id, level] : Framework::Data::DataTable::level)
    if (level && level->prefab == prefab) return level;
  auto record = std::make_shared<Framework::Data::LevelTemplate>();
  record->id = "0";
  record->nextId = std::to_string(LevelManager::NEXT_TEA_SHOP);  // passing it leads into the tea shop
  record->prefab = prefab;
  return record;
}

}  // namespace

void AddLevelVerbs(mv::ScriptRunner& runner) {
  // Plays a level template on the level screen, whether or not the level table lists it.
  runner.AddVerb("open level", [](mv::ScriptRunner& r, const mv::ScriptRunner::Step& s, std::string& e) {
    if (s.words.size() != 1) {
      e = "usage: open level PREFAB (Level7, NullLevel, ...)";
      return false;
    }
    if (!NeedScreens(e)) return false;
    auto* screen = dynamic_cast<LevelUI*>(UIManager::Instance->OpenUI(UIScreenEnum::LevelUI));
    if (!screen) {
      e = "the level screen could not be opened (see the log)";
      return false;
    }
    screen->InitLevel(RecordForPrefab(s.words[0]));
    r.RunFrames(1);
    return true;
  });
}
