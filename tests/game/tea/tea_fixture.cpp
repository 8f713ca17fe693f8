// tea_fixture.cpp: the tea fixture's clock, scene, launch and lookups
#include "tests/game/tea/tea_fixture.h"

#include "engine/core/clone.h"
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

// Gives a tea test a scene of its own, settings kept in memory, a seeded random source and a clock
// stopped at noon, so runs repeat. Launch instantiates the main scene template and OpenScreen
// launches on demand; both run a frame before handing back the UI. Find, Shown and Toast then read
// the result out of the scene.
TeaTest::TeaTest() : ownScene_(std::make_unique<mv::Scene>()), scene(*ownScene_) {}

TeaTest::~TeaTest() = default;

// tm_year counts from 1900 and tm_mon from 0, so 124 and 4 mean May 2024; tm_isdst of -1 leaves
// daylight saving to mktime.
std::time_t TeaTest::Noon() {
  std::tm tm{};
  tm.tm_year = 124;
  tm.tm_mon = 4;
  tm.tm_mday = 20;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

void TeaTest::SetUp() {
  mv::Time::Reset();
  mv::Random::Seed(1);
  mv::InstallPrefs(mv::MakeMemorySettings());
  mv::Prefs().SetString("PlayerKELVAN", "tea-test");
  mv::Input::pointerWentDown = false;
  TeaClock::SetNow(Noon());
  TeaManager::ResetInstance();
}

void TeaTest::TearDown() {
  scene.Clear();
  mv::ResetCoroutines();
  mv::ClearTemplateCache();
  TeaClock::UseSystemClock();
  TeaManager::ResetInstance();
}

UIManager* TeaTest::Launch() {
  mv::Input::displayWidth = 720;
  mv::Input::displayHeight = 1280;
  const mv::GameObject* tpl = mv::LoadTemplate("Scene/Main");
  EXPECT_NE(tpl, nullptr);
  // EXPECT_NE records the failure but does not stop, so the null template must be turned away
  // here.
  if (!tpl) return nullptr;
  mv::Instantiate(tpl);
  Frame();
  return UIManager::Instance;
}

UIBase* TeaTest::OpenScreen(UIScreenEnum screen) {
  if (!UIManager::Instance && !Launch()) return nullptr;
  UIBase* ui = UIManager::Instance->OpenUI(screen);
  Frame();
  return ui;
}

void TeaTest::Frame() { scene.RunFrame(1.0 / 60); }

void TeaTest::Seconds(double s) {
  // Adding 0.5 rounds to the nearest whole frame: 9.5 seconds is 570 frames.
  for (int n = static_cast<int>(s * 60 + 0.5); n > 0; --n) Frame();
}

mv::GameObject* TeaTest::Find(const std::string& suffix) const { return scene.FindBySuffix(suffix, true); }

bool TeaTest::Shown(const std::string& suffix) const {
  mv::GameObject* o = Find(suffix);
  return o && o->activeInHierarchy();
}

std::string TeaTest::Toast() const {
  mv::GameObject* t = UIManager::Instance ? UIManager::Instance->CurrentToast() : nullptr;
  mv::Label* label = t ? t->GetComponentInChildren<mv::Label>(true) : nullptr;
  return label ? label->text : "";
}
