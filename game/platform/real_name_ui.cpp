// real_name_ui.cpp: the real-name panel: shown once per device, checks the number's form locally
//
// The typed number is neither logged nor stored: it is checked, then cleared from the field.
#include "game/platform/real_name_ui.h"

#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/platform/real_name_check.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(RealNameMgr, Component) {
  MV_FIELD(nameField);
  MV_FIELD(cardFidld);
  MV_CLICK(checkBtn, CheckRealName);
  MV_CLICK(closeBtn, OnClickClose);
  MV_METHOD(CheckRealName);
  MV_METHOD(OnClickClose);
}

void RealNameMgr::Start() {
  if (mv::Prefs().GetInt(REAL_NAME, 0) == REAL_NAME_SHOWN) gameObject()->SetActive(false);
  // Stored on every first run, whether or not a check is ever made.
  mv::Prefs().SetInt(REAL_NAME, REAL_NAME_SHOWN);
}

void RealNameMgr::CheckRealName() {
  const std::string card = cardFidld ? cardFidld->text : std::string();
  const bool valid = game::CheckIDCard18(card) || game::CheckIDCard15(card);
  if (cardFidld) cardFidld->SetText("");
  if (UIManager::Instance) UIManager::Instance->ShowError(valid ? "验证成功" : "验证失败");
  gameObject()->SetActive(false);
}

void RealNameMgr::OnClickClose() { gameObject()->SetActive(false); }
