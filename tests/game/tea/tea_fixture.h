// tea_fixture.h: a fresh game scene per test, signed in, with a fixed wall clock
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/shell/ui_manager.h"
#include "game/tea/clock.h"
#include "game/tea/tea_manager.h"

class TeaTest : public ::testing::Test {
 protected:
  // 2024/5/20 12:00:00 local time.
  static std::time_t Noon() {
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 4;
    tm.tm_mday = 20;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  }

  void SetUp() override {
    mv::Time::Reset();
    mv::Random::Seed(1);
    mv::InstallPrefs(mv::MakeMemorySettings());
    mv::Prefs().SetString("PlayerKELVAN", "tea-test");
    mv::Input::pointerWentDown = false;
    TeaClock::SetNow(Noon());
    TeaManager::ResetInstance();
  }
  void TearDown() override {
    scene.Clear();
    mv::ResetCoroutines();
    mv::ClearTemplateCache();
    TeaClock::UseSystemClock();
    TeaManager::ResetInstance();
  }

  // The game's scene, signed in, showing nothing but its start screen yet.
  UIManager* Launch() {
    mv::Input::displayWidth = 720;
    mv::Input::displayHeight = 1280;
    const mv::GameObject* tpl = mv::LoadTemplate("Scene/Main");
    EXPECT_NE(tpl, nullptr);
    if (!tpl) return nullptr;
    mv::Instantiate(tpl);
    Frame();
    return UIManager::Instance;
  }
  template <class T>
  T* Open(UIScreenEnum screen) {
    if (!UIManager::Instance && !Launch()) return nullptr;
    UIBase* ui = UIManager::Instance->OpenUI(screen);
    Frame();
    return dynamic_cast<T*>(ui);
  }
  void Frame() { scene.RunFrame(1.0 / 60); }
  void Seconds(double s) {
    for (int n = static_cast<int>(s * 60 + 0.5); n > 0; --n) Frame();
  }
  // The first object, hidden ones included, whose path ends with `suffix`.
  mv::GameObject* Find(const std::string& suffix) const { return scene.FindBySuffix(suffix, true); }
  bool Shown(const std::string& suffix) const {
    mv::GameObject* o = Find(suffix);
    return o && o->activeInHierarchy();
  }
  std::string Toast() const {
    mv::GameObject* t = UIManager::Instance ? UIManager::Instance->CurrentToast() : nullptr;
    mv::Label* label = t ? t->GetComponentInChildren<mv::Label>(true) : nullptr;
    return label ? label->text : "";
  }

  mv::Scene scene;
};
