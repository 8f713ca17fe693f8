// level22_item.h: a fighter of level 22's quarrel: health, its bar, and the three skills
#pragma once
#include "engine/core/object.h"
#include "game/shell/event_manager.h"

namespace mv {
class Coroutine;
class Image;
class Label;
struct CoroutineId;
}  // namespace mv

class Level22Item : public mv::Component {
 public:
  mv::Ref<mv::Image> ItemHp;  // the bar; filled to CurrentHp / 100
  mv::Ref<mv::Label> HpText;  // the health as a number beside the bar
  float CurrentHp = 100;      // not clamped below 0

  // Raised when coaxing brings the girlfriend back to full health.
  static Notification SuccessLevel;
  // Raised when the attack sequence finds a fighter below 0.
  static Notification FailLevel;

  // One blow: this fighter loses 1, `other` loses 3.
  void AttackByHand(Level22Item* other);
  // +1 to this fighter, up to full health.
  void AutoGuard();
  // +1 to both, each up to full health; full health for `other` raises SuccessLevel.
  void AutoCoax(Level22Item* other);
  // A blow at once and one every half second, until someone is found below 0.
  mv::Coroutine StartAttack(mv::Ref<Level22Item> other);

  // Full health before anyone's first step, so the first blow lands on full bars.
  void Awake() override;

 private:
  void Heal();
  void ShowHp();
};
