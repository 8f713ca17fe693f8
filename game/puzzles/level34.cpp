// level34.cpp: level 34, the raises, the power they add up to, the fight and a lost fight's restart
#include "game/puzzles/level34.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

// Raise adds kStep to one attribute and calls CountFightNum, which recomputes the weighted power
// and spends one point. The fight compares that power with kToWin and either passes or shows the
// failure panel until a coroutine restarts the level.
MV_COMPONENT(Level34, LevelBase) {
  MV_CLICK(Btn_Add01, OnClick_Add01);
  MV_CLICK(Btn_Add02, OnClick_Add02);
  MV_CLICK(Btn_Add03, OnClick_Add03);
  MV_CLICK(Btn_StartFight, OnClick_StartFight);
  MV_FIELD(Txt_Attr01);
  MV_FIELD(Txt_Attr02);
  MV_FIELD(Txt_Attr03);
  MV_FIELD(Text_TotalNum);
  MV_FIELD(Txt_FightNum);
  MV_FIELD(Panel_Failure);
  MV_METHOD(OnClick_Add01);
  MV_METHOD(OnClick_Add02);
  MV_METHOD(OnClick_Add03);
  MV_METHOD(OnClick_StartFight);
}

void Level34::Start() {
  if (Panel_Failure) Panel_Failure->SetActive(false);
}

void Level34::Raise(int& value, mv::Label* label, const char* prefix) {
  // A refused raise costs nothing, since the point is spent only in CountFightNum.
  if (value >= kMaxValue || FightNum <= 0) return;
  value += kStep;
  if (label) label->SetText(prefix + std::to_string(value));
  CountFightNum();
}

void Level34::CountFightNum() {
  // Single precision, summed in this order: the shown figures depend on it.
  FightTotalNum = Attr03 * 0.7f + Attr02 * 0.1f + Attr01 * 0.2f;
  char shown[32];
  // The factor 100 is for display only; the fight compares the unscaled power. %.7g drops trailing
  // zeros, so 0.5 reads as 50.
  std::snprintf(shown, sizeof shown, "%.7g", static_cast<double>(FightTotalNum * 100.0f));
  if (Text_TotalNum) Text_TotalNum->SetText(std::string("战斗力：") + shown);
  FightNum -= 1;
  if (Txt_FightNum) Txt_FightNum->SetText("剩余点数：" + std::to_string(FightNum));
}

void Level34::OnClick_StartFight() {
  // A power exactly equal to kToWin loses.
  if (FightTotalNum > kToWin) return PassLevel();
  if (Panel_Failure) Panel_Failure->SetActive(true);
  mv::LogInfo("==========失败=========");
  mv::StartCoroutine(this, FightFailure());
}

mv::Coroutine Level34::FightFailure() {
  co_await mv::WaitForSeconds{kRestartSeconds};
  RestLevel();
}
