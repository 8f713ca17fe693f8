// level_base.h: the base of every level component: pass, fail an attempt, restart
#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"
namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv
// The level record, as data_table.h names it; levels that read it include table_records.h.
namespace Framework::Data {
struct LevelTemplate;
using LevelPtr = std::shared_ptr<const LevelTemplate>;
}  // namespace Framework::Data

class LevelBase : public mv::Component {
 public:
  // The record of the level being played; the level screen sets it right after the clone.
  Framework::Data::LevelPtr curLevel;

  void InitLevel(Framework::Data::LevelPtr level) { curLevel = std::move(level); }

  // A fresh level screen with a fresh copy of this level and a full countdown.
  virtual void RestLevel();
  // Stops the level screen's countdown and opens the result screen for curLevel.
  virtual void PassLevel();
  // A wrong move: error sound, then the toast (empty text = a stock text). The level goes on.
  virtual void Error(const std::string& error);
  // The outcome is decided: the countdown stops for good at once, and the level passes after
  // `seconds` of level time (a light, a flight), or once `ending` (a timed sequence run on this
  // level: a reveal, a reply) has played; so a level solved with a second left is never failed
  // while it shows its ending. Later calls in the same attempt do nothing.
  void PassAfter(double seconds);
  void PassAfter(mv::Coroutine ending);
  bool PassDecided() const { return passDecided; }
  // Game time that has run for this level: it stands still while a video or the hint covers
  // the level, as the level's updates and timed sequences do.
  double LevelTime() const;

 private:
  bool passDecided = false;
  static mv::Coroutine Pause(double seconds);
  mv::Coroutine PassWhenEnded(mv::CoroutineId ending);
};
