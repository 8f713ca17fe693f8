// level22_item.cpp: a fighter of level 22: blows, guarding, coaxing and the attack sequence
#include "game/puzzles/level22_item.h"

#include <cmath>
#include <string>

#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/puzzles/level22.h"

// Holds one fighter's health and changes it through blows and healing, redrawing the bar and
// number after each change. AutoCoax can raise SuccessLevel and StartAttack can raise FailLevel;
// both notifications are shared by all fighters.
MV_COMPONENT(Level22Item, Component) {
  MV_FIELD(ItemHp);
  MV_FIELD(HpText);
  MV_FIELD(CurrentHp);
}

Notification Level22Item::SuccessLevel;
Notification Level22Item::FailLevel;

void Level22Item::Awake() {
  CurrentHp = Level22::MAX_HP;
  ShowHp();
}

void Level22Item::AttackByHand(Level22Item* other) {
  if (!other) return;
  CurrentHp -= Level22::TakeHpSelf;
  other->CurrentHp -= Level22::TakeHpOther;
  ShowHp();
  other->ShowHp();
}

void Level22Item::AutoGuard() { Heal(); }

void Level22Item::AutoCoax(Level22Item* other) {
  if (!other) return;
  Heal();
  other->Heal();
  // After her opening blow she has 99 and the player 97; one coax makes that 100 and 98, and this
  // fires.
  if (other->CurrentHp >= Level22::MAX_HP) SuccessLevel.Fire();
}

mv::Coroutine Level22Item::StartAttack(mv::Ref<Level22Item> other) {
  bool running = true;
  while (running && other) {
    AttackByHand(other.get());
    co_await mv::WaitForSeconds{0.5};
    // The target may have gone during the wait, so it is tested again before its health is read.
    if (!other) co_return;
    // Exactly 0 fights on. A player who does nothing has 1 left after 33 blows and -2 after the
    // 34th, which is found about 17 s in.
    if (other->CurrentHp < 0 || CurrentHp < 0) {
      running = false;
      FailLevel.Fire();
    }
  }
}

void Level22Item::Heal() {
  if (CurrentHp >= Level22::MAX_HP) return;
  CurrentHp += 1;
  ShowHp();
}

void Level22Item::ShowHp() {
  if (ItemHp) ItemHp->SetFillAmount(CurrentHp / Level22::MAX_HP);
  // The bar stops at empty; the number does too, though the health itself goes on below 0.
  if (HpText) HpText->SetText(std::to_string(std::lround(std::fmax(CurrentHp, 0.0f))));
}
