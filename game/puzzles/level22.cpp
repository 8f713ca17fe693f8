// level22.cpp: level 22, the quarrel: the skill panel, the fight button and her attack
#include "game/puzzles/level22.h"

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/puzzles/level22_item.h"

MV_COMPONENT(Level22, LevelBase) {
  r.Field("Item01", &Level22::Item01)
      .Field("Item02", &Level22::Item02)
      .Field("SkillObj", &Level22::SkillObj)
      .Field("SelfSkillText", &Level22::SelfSkillText)
      .Field("SelfSkillId", &Level22::SelfSkillId)
      .Click("SelfButton", &Level22::SelfButton, &Level22::ShowSkillPanel)
      .Click("FightButton", &Level22::FightButton, &Level22::PlayFight)
      .Click("Skill01", &Level22::Skill01, &Level22::UseSkill01)
      .Click("Skill02", &Level22::Skill02, &Level22::UseSkill02)
      .Click("Skill03", &Level22::Skill03, &Level22::UseSkill03)
      .Method("ShowSkillPanel", &Level22::ShowSkillPanel)
      .Method("UseSkill01", &Level22::UseSkill01)
      .Method("UseSkill02", &Level22::UseSkill02)
      .Method("UseSkill03", &Level22::UseSkill03)
      .Method("PlayFight", &Level22::PlayFight)
      .Method("TogetherAttack", &Level22::TogetherAttack)
      .Method("ErrorEvent", &Level22::ErrorEvent);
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
    case 3: Item01->AutoCoax(Item02.get()); break;
    default: Item01->AttackByHand(Item02.get()); break;
  }
}
