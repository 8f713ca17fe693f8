// help_ui.cpp: the hint panel: shows the level's hint and resumes the countdown when closed
#include "game/level/help_ui.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"

MV_COMPONENT(HelpUI, UIBase) {
  r.Field("helpText", &HelpUI::helpText).Field("backBtn", &HelpUI::backBtn).Method("BackEvent", &HelpUI::BackEvent);
}

void HelpUI::Start() {
  if (!backBtn) return;
  mv::Ref<HelpUI> self = this;
  backBtn->AddListener([self] {
    if (self) self->BackEvent();
  });
}

void HelpUI::InitUI(const std::string& helpStr, LevelUI* lvUi) {
  if (helpText) helpText->SetText(helpStr);
  levelUi = lvUi;
}

void HelpUI::BackEvent() {
  gameObject()->SetActive(false);
  if (levelUi) levelUi->isRun = true;
}
