// level22.cpp: level 22, the quarrel: the skill panel, the fight button and her attack
#include "game/puzzles/level22.h"

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/puzzles/level22_item.h"

// Runs the quarrel between two Level22Item fighters. Start sets off Item02's attack sequence
// against Item01, while the player picks a skill in the panel and applies it with the fight
// button. Health lives in the fighters, which announce the end through static notifications that
// this level turns into a pass or an error.
MV_COMPONENT(Level22, LevelBase) {
  MV_FIELD(Item01);
  MV_FIELD(Item02);
  MV_FIELD(SkillObj);
  MV_FIELD(SelfSkillText);
  MV_FIELD(SelfSkillId);
  MV_CLICK(SelfButton, ShowSkillPanel);
  MV_CLICK(FightButton, PlayFight);
  MV_CLICK(Skill01, UseSkill01);
  MV_CLICK(Skill02, UseSkill02);
  MV_CLICK(Skill03, UseSkill03);
  MV_METHOD(ShowSkillPanel);
  MV_METHOD(UseSkill01);
  MV_METHOD(UseSkill02);
  MV_METHOD(UseSkill03);
  MV_METHOD(PlayFight);
  MV_METHOD(TogetherAttack);
  MV_METHOD(ErrorEvent);
}

void Level22::OnEnable() {
  Level22Item::SuccessLevel.Subscribe(this, [this] { PassLevel(); });
  Level22Item::FailLevel.Subscribe(this, [this] { ErrorEvent(); });
}

void Level22::OnDisable() {
  Level22Item::SuccessLevel.Unsubscribe(this);
  Level22Item::FailLevel.Unsubscribe(this);
}

void Level22::Start() {
  if (SkillObj) SkillObj->SetActive(false);
  TogetherAttack();
}

void Level22::TogetherAttack() {
  if (Item01 && Item02) mv::StartCoroutine(Item02.get(), Item02->StartAttack(Item01));
}

void Level22::ShowSkillPanel() {
  if (SkillObj) SkillObj->SetActive(true);
}

// Expects id 1 to 3, as it indexes kNames with id - 1: id 3 shows "哄". The choice stays in
// SelfSkillId, so further fights repeat it until another skill is picked.
void Level22::UseSkill(int id) {
  static constexpr const char* kNames[] = {"攻", "防", "哄"};
  if (SelfSkillText) SelfSkillText->SetText(kNames[id - 1]);
  SelfSkillId = id;
  if (SkillObj) SkillObj->SetActive(false);
}

void Level22::PlayFight() {
  if (!Item01 || !Item02) return;
  switch (SelfSkillId) {
    case 2: Item01->AutoGuard(); break;
    // Item02 has to be the argument, since AutoCoax tests the health of the fighter passed in for
    // the win.
    case 3: Item01->AutoCoax(Item02.get()); break;
    default: Item01->AttackByHand(Item02.get()); break;
  }
}
