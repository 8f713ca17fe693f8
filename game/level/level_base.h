// level_base.h: the base of every level component: pass, fail an attempt, restart
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/shell/data_table.h"

namespace mv {
class Button;
}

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
