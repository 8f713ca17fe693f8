// level19.h: level 19, only look at the scenery: tap 20 falling "美景" cards, never a "美女"
#pragma once
#include "engine/time/coroutine.h"
#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv
class CrashPanel;
class Level19Item;

class Level19 : public LevelBase {
 public:
  static constexpr int MAX_NUM = 20;          // scenery cards needed
  static constexpr double kSpawnEvery = 0.5;  // seconds between two rows

  mv::Ref<mv::GameObject> ItemObj;     // the row template, hidden; rows are its clones
  mv::Ref<mv::GameObject> ContentObj;  // parent of the spawned rows
  mv::Vec3 FirstPos;                   // ItemObj's local position; every row spawns there
  mv::Ref<mv::Label> ShowNumText;      // caught cards, "/" and 20
  // The crash overlay: the crash card (countdown and keep-progress video) and RestBtn.
  mv::Ref<mv::GameObject> vedioTrans;
  mv::Ref<CrashPanel> crashPanel;
  mv::Ref<Level19Item> item19;  // the one row whose fall a crash stops
  mv::Ref<mv::Button> RestBtn;  // restart from 0
  int index = 0;                // scenery cards caught so far

  void SuccessPoint();
  // A girl card: the toast, spawning stops and the crash card counts down to a restart at 0.
  // Cards already falling stay tappable.
  void FailPoint();
  void OnClickRest() { Restart(0); }
  // The video was watched: the next attempt starts with the cards caught so far.
  void OnVideoWatched() { Restart(index); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  mv::Coroutine CreateItem();
  void ShowNum(const char* slash);
  void Restart(int carried);

  mv::CoroutineId creating;
};
