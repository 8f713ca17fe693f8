// ui_manager.cpp: start-up after sign-in, the screen lifecycle and the toast
#include "game/shell/ui_manager.h"

#include <cassert>
#include <vector>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/resources/template.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

MV_COMPONENT(UIBase, Component) {
  MV_FIELD(uiScreenName);
}

MV_COMPONENT(UIManager, Component) {
  MV_FIELD(ContentObj);
  MV_FIELD(ContentObj1);
  MV_FIELD(ErrorObj);
  MV_METHOD(CloseAllUI);
  MV_METHOD(ShowError);
}

void UIManager::Awake() { Instance = this; }

UIManager& UIManager::Screens() {
  assert(Instance && "a screen, level or part runs outside the game scene");
  return *Instance;
}

void UIManager::ShowFirstScreen() {
  if (showing_) return;
  showing_ = true;
  if (ContentObj) ContentObj->SetActive(false);
  if (ContentObj1) ContentObj1->SetActive(false);
  FitDisplay();
  // A text field that cut what was typed or pasted tells the player how much it kept.
  mv::InputField::onTextCut = [](const mv::InputField& field) {
    if (Instance) Instance->ShowError("内容太长，只保留了前" + std::to_string(field.maxLength) + "个字");
  };
  OpenUI(UIScreenEnum::StartUI);
}

void UIManager::FitDisplay() {
  screenHeight = static_cast<float>(mv::Input::displayHeight);
  screenWidth = static_cast<float>(mv::Input::displayWidth);
  mv::Ref<mv::GameObject> before = curRoot;
  if (screenWidth / screenHeight > 0.5625f) {
    // Wider than 9:16: the 720 × 1280 root is shrunk to the display's height and stays
    // centred; the canvas's clear colour fills the sides.
    long long scaledHeight = static_cast<long long>(mv::Input::displayHeight) * 720;
    float s = static_cast<float>(static_cast<double>(scaledHeight) / 1280.0 / screenWidth);
    if (ContentObj1) ContentObj1->SetLocalScale({s, s, 1});
    curRoot = ContentObj1;
  } else {
    curRoot = ContentObj;
  }
  if (!curRoot) return;
  curRoot->SetActive(true);
  if (before.get() == curRoot.get()) return;
  // Shown root to shown root: the screens stay active throughout, so nothing they run stops.
  for (auto& [value, screen] : UIList) {
    if (!screen) continue;
    mv::GameObject* o = screen->gameObject();
    o->SetParent(curRoot.get());
    o->SetLocalPosition({0, 0, 0});
    o->SetLocalScale({1, 1, 1});
    o->SetSizeDelta({0, 0});
  }
  if (before) before->SetActive(false);
}

void UIManager::Update() {
  if (!showing_) return;
  if (static_cast<float>(mv::Input::displayWidth) != screenWidth ||
      static_cast<float>(mv::Input::displayHeight) != screenHeight)
    FitDisplay();
  // A save fails at the end of a frame; the player hears of it in the next, on any screen.
  TellSaveTrouble();
}

UIBase* UIManager::OpenUI(UIScreenEnum uiScreen) {
  if (!showing_) {
    mv::LogError("OpenUI " + UIScreen::GetEnumName(uiScreen) + ": start-up has not shown the first screen yet");
    return nullptr;
  }
  CloseAllUI();
  std::string path = UIScreen::GetEnumData(uiScreen);
  const mv::GameObject* tpl = mv::LoadTemplate(path);
  if (!tpl) {
    mv::LogError("OpenUI " + UIScreen::GetEnumName(uiScreen) + ": no screen template at " + path);
    return nullptr;
  }
  // Awake and OnEnable of the clone run inside Instantiate, already under the root.
  mv::GameObject* clone = mv::Instantiate(tpl, curRoot.get());
  UIBase* screen = clone->GetComponent<UIBase>();
  if (!screen) {
    mv::LogError("OpenUI " + UIScreen::GetEnumName(uiScreen) + ": " + path + " has no screen component");
    mv::GameObject::Destroy(clone);
    return nullptr;
  }
  UIList[uiScreen] = screen;
  clone->SetActive(true);
  clone->SetParent(curRoot.get());
  clone->SetLocalPosition({0, 0, 0});
  clone->SetLocalScale({1, 1, 1});
  clone->SetSizeDelta({0, 0});
  screen->uiScreenName = uiScreen;
  screen->OpenUI();
  CurrentUI = uiScreen;
  mv::Input::LockPresses(SCREEN_SETTLE_SECONDS);
  TellSaveTrouble();
  return screen;
}

void UIManager::TellSaveTrouble() {
  const mv::Settings& store = mv::Prefs();
  SaveNotice now = store.LosingChanges()   ? SaveNotice::NotSaving
                   : store.SavingDelayed() ? SaveNotice::Delayed
                                           : SaveNotice::None;
  // Once saving works again, the next trouble is news again.
  if (now == SaveNotice::None) toldSave_ = now;
  // A toast on screen drops new ones: this is tried again next frame.
  if (now == toldSave_ || isShow) return;
  toldSave_ = now;
  ShowError(now == SaveNotice::NotSaving ? NOT_SAVING_TEXT : SAVE_DELAYED_TEXT);
}

void UIManager::CloseAllUI() {
  // A screen's CloseUI may itself open or close screens: work on the list as it was.
  std::map<UIScreenEnum, mv::Ref<UIBase>> open;
  open.swap(UIList);
  for (auto& [value, screen] : open) {
    if (!screen) continue;
    screen->CloseUI();
    if (screen) mv::GameObject::Destroy(screen->gameObject());
  }
}

void UIManager::CloseUI(UIScreenEnum uiScreen) {
  auto it = UIList.find(uiScreen);
  if (it == UIList.end()) return;
  if (it->second) mv::GameObject::Destroy(it->second->gameObject());
  UIList.erase(it);
}

void UIManager::ShowError(const std::string& erStr) {
  if (isShow || !showing_) return;
  if (!ErrorObj) {
    mv::LogError("ShowError: the scene gives no toast template");
    return;
  }
  mv::GameObject* toast = mv::Instantiate(ErrorObj.get(), gameObject());
  mv::Label* label = toast->GetComponentInChildren<mv::Label>(true);
  int index = mv::Random::Range(0, static_cast<int>(errorStr.size()));
  if (label) label->SetText(erStr.empty() ? errorStr[index] : erStr);
  // Under the manager, not the display root: the aspect fit never scales it and screen
  // changes leave it alone.
  toast->SetParent(gameObject());
  toast->SetLocalEulerAngles({0, 0, 0});
  toast->SetLocalPosition({0, 0, 0});
  toast->SetLocalScale({1, 1, 1});
  toast->SetActive(true);
  toast_ = toast;
  mv::StartCoroutine(this, ErrorDes(toast));
}

mv::Coroutine UIManager::ErrorDes(mv::Ref<mv::GameObject> toast) {
  isShow = true;
  co_await mv::WaitForSeconds{1};
  isShow = false;
  if (toast) mv::GameObject::Destroy(toast.get());
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
