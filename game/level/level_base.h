// level_base.h: the base of every level component: pass, fail an attempt, restart
#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace mv {
class Button;
}
// The level record, as data_table.h names it; levels that read it include table_records.h.
namespace Framework::Data {
struct LevelTemplate;
using LevelPtr = std::shared_ptr<const LevelTemplate>;
}  // namespace Framework::Data

class LevelBase : public mv::Component {
 public:
  int LevelID = 0;  // nothing reads it
  // The record of the level being played; the level screen sets it right after the clone.
  Framework::Data::LevelPtr curLevel;

  void InitLevel(Framework::Data::LevelPtr level) { curLevel = std::move(level); }

  // A fresh level screen with a fresh copy of this level and a full countdown.
  virtual void RestLevel();
  // Stops the level screen's countdown and opens the result screen for curLevel.
  virtual void PassLevel();
  // A wrong move: error sound, then the toast (empty text = a stock text). The level goes on.
  virtual void Error(const std::string& error);
};
