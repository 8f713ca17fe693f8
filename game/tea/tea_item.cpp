// tea_item.cpp: filling one tea entry and its upgrade button
#include "game/tea/tea_item.h"

#include "engine/core/registration.h"
#include "game/shell/event_manager.h"
#include "game/tea/tea_manager.h"

// Shows one tea row and offers its upgrade. InitItem puts the entry into one of three states: top
// grade, progress towards the next grade, or ready to upgrade. A click raises the grade through
// TeaManager and fires RefreshTea, whose subscribers bring the new row back through InitItem.
MV_COMPONENT(TeaItem, Component) {
  MV_FIELD(iconImage);
  MV_FIELD(levelText);
  MV_FIELD(nameText);
  MV_FIELD(costText);
  MV_FIELD(priceText);
  MV_CLICK(gradButton, OnClickGrade);
  MV_FIELD(expBack);
  MV_FIELD(expBar);
  MV_FIELD(maxGradeText);
  MV_FIELD(mask);
  MV_FIELD(lockObj);
  MV_FIELD(Anim);
  MV_METHOD(OnClickGrade);
}

void TeaItem::Start() {
}

void TeaItem::InitItem(Framework::Data::TeaPtr tea) {
  // Stored even when null, which makes OnClickGrade do nothing for an entry without a row.
  curTeat = tea;
  if (!tea) return;
  if (nameText) nameText->SetText(tea->name);
  if (levelText) levelText->SetText("LV" + std::to_string(tea->curGrade));
  if (costText) costText->SetText("成本：" + std::to_string(tea->cost));
  if (priceText) priceText->SetText("售价：" + std::to_string(tea->price));
  if (iconImage) iconImage->SetPicture("Milkytea/" + tea->icon);
  if (mask) mask->SetActive(!tea->isCanBuy);

  bool top = tea->curGrade == TeaManager::MAX_GRADE;
  if (maxGradeText) maxGradeText->gameObject()->SetActive(top);
  if (top) {
    // Nothing more to fill: the whole progress box gives way to the top-grade mark.
    if (expBack) expBack->SetActive(false);
    if (expBar) expBar->gameObject()->SetActive(false);
    if (gradButton) gradButton->gameObject()->SetActive(false);
    return;
  }
  if (tea->curBuyNum < tea->upGrade) {
    if (gradButton) gradButton->gameObject()->SetActive(false);
    if (expBack) expBack->SetActive(true);
    // With 30 sold of 40 needed the bar fills to 0.75; the casts prevent integer division from
    // giving 0. At 40 of 40 this branch is skipped and the button appears.
    if (expBar) expBar->SetFillAmount(static_cast<float>(tea->curBuyNum) / static_cast<float>(tea->upGrade));
    return;
  }
  if (gradButton) gradButton->gameObject()->SetActive(true);
  if (expBack) expBack->SetActive(false);
  if (Anim) Anim->Play("btnAnim");
}

void TeaItem::OnClickGrade() {
  if (!curTeat) return;
  // curTeat is still the row from before the upgrade; its type is what identifies the tea.
  TeaManager::Instance()->UpGrade(curTeat->type);
  if (Anim) Anim->Play("itemAnim");
  Notification& refresh = EventManager::Instance()->RefreshTea;
  if (refresh.Count() > 0) refresh.Fire();
}
