// level_manager.h: the player's progress through the levels, the brick count and the level tools
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/shell/table_records.h"
#include "game/shell/ui_screen.h"

class LevelTools;

class LevelManager : public mv::Component {
 public:
  static inline const std::string Z_Key = "Z_Key";

  // The first and the last level of the level table (its smallest and largest id; 0 when it has
  // none) and how many rows it holds. Levels run from the first to the last without gaps, so a
  // row added to the table is a level of the game.
  static int FirstLevel();
  static int LastLevel();
  static int LevelCount();

  // The one instance; made on first use as a scene object named "LevelManager".
  static LevelManager* Instance();

  std::string PassLeveKey = "PassLeveKey11";
  std::string CurrentLevelKey = "CurrentLevelKey";
  mv::Ref<LevelTools> levelTools;
  // Kept for the run only, so they survive restarts of levels 19 and 30.
  int level19Num = 0;
  int level30Num = 0;

  // The shared drag and fade helpers, added to this object on first use.
  LevelTools* GetLevelTools();

  // The passed-level count (0..LastLevel()); a write is capped at LastLevel().
  int PassLevel() const;
  void SetPassLevel(int value);
  // The level chosen on level select or by the previous-level button; the first when none was.
  int CurrentLevelId() const;
  void SetCurrentLevelId(int value);
  // The brick count.
  int money() const;
  void SetMoney(int value);
  // The highest level the player may start: passed count + 1, at most the last level.
  int GetCanPlayLevel() const;

  // The progress step after a level is passed or skipped: when the record's id is at least the
  // passed count p, the count becomes min(p + 1, LastLevel()). Reads and writes the settings store.
  static void ApplyProgressStep(const Framework::Data::LevelTemplate& level);

  // A level's nextId names the level after it, or, at the end of a chapter, a screen: the
  // story chapters or the tea shop.
  static constexpr int NEXT_STORY_CHAPTERS = 0;
  static constexpr int NEXT_TEA_SHOP = 100;
  // The screen `nextId` leads to, or nothing when it names a level.
  static std::optional<UIScreenEnum> ScreenAfter(int nextId);

  void OnDestroy() override;
};
