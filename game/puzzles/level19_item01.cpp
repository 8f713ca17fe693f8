// level19_item01.cpp: a card of level 19 draws its kind and reports a tap
#include "game/puzzles/level19_item01.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

// Draws a card's kind once in Start and turns a tap into the matching static notification. The
// label text is the sole record of the kind, so OnClickImage reads it back.
MV_COMPONENT(Level19Item01, Component) {
  MV_FIELD(SceneryPicture);
  MV_FIELD(GirlPicture);
  MV_METHOD(OnClickImage);
}

void Level19Item01::Start() {
  ItemButton = GetComponent<mv::Button>();
  ItemText = gameObject()->GetComponentInChildren<mv::Label>(true);
  if (mv::GameObject* icon = mv::FindDescendant(*this, "Icon")) ItemLook = icon->GetComponent<mv::Image>();
  // The bound is inclusive: draws 0 to 60 give scenery, 61 of the 100 values.
  bool scenery = mv::Random::Range(0, 100) <= kSceneryMax;
  if (ItemText) ItemText->SetText(scenery ? kScenery : kGirl);
  if (ItemLook) ItemLook->SetPicture(scenery ? SceneryPicture : GirlPicture);
  if (ItemButton) ItemButton->AddListener(this, &Level19Item01::OnClickImage);
}

void Level19Item01::OnClickImage() {
  // Hidden before the notification fires, so one card cannot be tapped twice.
  gameObject()->SetActive(false);
  (ItemText && ItemText->text == kScenery ? SuccessPoint : FailPoint).Fire();
}
