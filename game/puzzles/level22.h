// level22.h: level 22, the quarrel: she keeps attacking, and only coaxing her back to full health wins
#pragma once
#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv
class Level22Item;

class Level22 : public LevelBase {
 public:
  static constexpr float MAX_HP = 100;
  static constexpr float TakeHpSelf = 1;   // health an attacker loses per blow
  static constexpr float TakeHpOther = 3;  // health the attacked side loses per blow

  mv::Ref<Level22Item> Item01;  // the player
  mv::Ref<Level22Item> Item02;  // the girlfriend
  mv::Ref<mv::Button> SelfButton;
  mv::Ref<mv::GameObject> SkillObj;  // the skill panel; hidden when the level starts
  mv::Ref<mv::Button> Skill01, Skill02, Skill03;
  mv::Ref<mv::Label> SelfSkillText;
  int SelfSkillId = 1;  // 1 attack, 2 defend, 3 coax
  mv::Ref<mv::Button> FightButton;

  void ShowSkillPanel();
  void UseSkill01() { UseSkill(1); }
  void UseSkill02() { UseSkill(2); }
  void UseSkill03() { UseSkill(3); }
  // Uses the chosen skill of the player's fighter once.
  void PlayFight();
  // She attacks the player every half second until one of them is below 0.
  void TogetherAttack();
  void ErrorEvent() { Error(""); }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void UseSkill(int id);
};
