// help_ui.cpp: the hint panel: shows the level's hint and resumes the countdown when closed
#include "game/level/help_ui.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"

MV_COMPONENT(HelpUI, UIBase) {
  MV_FIELD(helpText);
  MV_CLICK(backBtn, BackEvent);
  MV_METHOD(BackEvent);
}

void HelpUI::InitUI(const std::string& helpStr, LevelUI* lvUi) {
  if (helpText) helpText->SetText(helpStr);
  levelUi = lvUi;
}

void HelpUI::BackEvent() {
  gameObject()->SetActive(false);
  if (levelUi) levelUi->ResumeCountdown();
}
