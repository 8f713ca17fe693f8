// level34.h: level 34, a character sheet: ten raises of attack, defence or confidence decide the fight
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
class Label;
struct CoroutineId;
}  // namespace mv

class Level34 : public LevelBase {
 public:
  static constexpr int kStep = 5;           // one raise
  static constexpr int kMaxValue = 100;     // a value at this or above takes no more raises
  static constexpr float kToWin = 81;       // the power must be strictly above her father's
  static constexpr double kRestartSeconds = 2;

  mv::Ref<mv::Button> Btn_Add01, Btn_Add02, Btn_Add03;
  mv::Ref<mv::Label> Txt_Attr01, Txt_Attr02, Txt_Attr03;
  mv::Ref<mv::Button> Btn_StartFight;
  mv::Ref<mv::Label> Text_TotalNum;
  mv::Ref<mv::Label> Txt_FightNum;  // the points left, so a player can plan the ten raises
  mv::Ref<mv::GameObject> Panel_Failure;
  int Attr01 = 60, Attr02 = 60, Attr03 = 60;  // attack, defence, confidence
  float FightTotalNum = 0;  // written by each raise, never before the first
  int FightNum = 10;

  void OnClick_Add01() { Raise(Attr01, Txt_Attr01.get(), "攻击力："); }
  void OnClick_Add02() { Raise(Attr02, Txt_Attr02.get(), "防御力："); }
  void OnClick_Add03() { Raise(Attr03, Txt_Attr03.get(), "自信力："); }
  // Recomputes the power from the three values and spends one point.
  void CountFightNum();
  // Passes above the father's power; otherwise shows the defeat and restarts the level.
  void OnClick_StartFight();
  mv::Coroutine FightFailure();
  void Start() override;

 private:
  // Adds one step to `value` while it is below the maximum and points are left.
  void Raise(int& value, mv::Label* label, const char* prefix);
};
