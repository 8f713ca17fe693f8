// tea_ui.cpp: the tea shop screen's idle earnings, fingers, girl and buttons
#include "game/tea/tea_ui.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/shell/event_manager.h"
#include "game/shell/ui_manager.h"
#include "game/tea/clock.h"
#include "game/tea/role_manager.h"
#include "game/tea/talk_controller.h"
#include "game/tea/tea_controller.h"

// Drives the tea shop screen: the balance, the money offered for idle time, the hint fingers and
// the buttons to other screens. Start hides every finger and figure, then lets the saved progress
// switch on those that apply. Collecting money restarts the idle period and also unlocks the story
// button, so OnClickMoney runs the same checks again. Money and talk events keep the screen
// current while it is enabled.
MV_COMPONENT(TeaUI, UIBase) {
  MV_FIELD(storyBtn);
  MV_CLICK(shopBtn, OnClickShop);
  MV_CLICK(moneyBtn, OnClickMoney);
  MV_FIELD(moneyText);
  MV_FIELD(gjMoneyText);
  MV_FIELD(teaCrl);
  MV_FIELD(talkCrl);
  MV_FIELD(roleMgr);
  MV_FIELD(gRoles);
  MV_FIELD(fingers);
  MV_METHOD(OnClickMoney);
  MV_METHOD(OnClickShop);
  MV_METHOD(OnClickIpone);
  MV_METHOD(OnClickGirl);
}

namespace {
void OpenScreen(UIScreenEnum screen) {
  if (UIManager::Instance) UIManager::Instance->OpenUI(screen);
  else mv::LogWarning("TeaUI: no screen manager to open " + UIScreen::GetEnumName(screen));
}
}  // namespace

// Returns the first offer of 10000 whatever time is stored, until a collection has been made.
// Later, 30 minutes gives nothing and 31 minutes gives 310.
std::optional<int> TeaUI::ComputeGjMoney(bool collectedBefore, const std::optional<std::string>& stored,
                                         std::time_t now) {
  if (!collectedBefore) return FIRST_GJ_MONEY;
  std::time_t from = now;
  if (stored) {
    if (auto parsed = TeaClock::Parse(*stored)) from = *parsed;
    else mv::LogWarning("TeaUI: the idle-earnings start \"" + *stored + "\" is unreadable; counting from now");
  }
  TeaClock::Span span = TeaClock::SpanBetween(from, now);
  // The parts are tested one by one: a day and 20 minutes is still too soon.
  if (span.hours <= 0 && span.minutes <= 30 && span.days < 2) return std::nullopt;
  // One day, 2 hours and 15 minutes give 24000 + 2000 + 150 = 26150. The sum is made in long long
  // and capped at two billion so that the result fits an int.
  long long offer = span.days * DAY_MONEY + span.hours * HOUR_MONEY + span.minutes * MINUTE_MONEY;
  return static_cast<int>(std::min<long long>(offer, 2000000000LL));
}

void TeaUI::OnEnable() {
  EventManager* events = EventManager::Instance();
  events->ChangeMoney.Subscribe(this, [this] { ChangeMoney(); });
  events->ChangeTalkId.Subscribe(this, [this] { ChangeTalkId(); });
}

// While gjMoney is not zero the stored start is left alone, so leaving the screen does not discard
// an uncollected period.
void TeaUI::OnDisable() {
  if (EventManager* events = EventManager::Existing()) {
    events->ChangeMoney.Unsubscribe(this);
    events->ChangeTalkId.Unsubscribe(this);
  }
  // Nothing on offer: the idle time counts from leaving.
  if (gjMoney == 0) StoreNow();
}

void TeaUI::Start() {
  ChangeMoney();
  // The search includes inactive objects, so the girl's button is found even while it is hidden.
  if (!gRoles.empty() && gRoles[0])
    if (auto* girl = gRoles[0]->GetComponentInChildren<mv::Button>(true)) girl->AddListener(this, &TeaUI::OnClickGirl);
  // Hiding has to come before the three calls below, which switch fingers and the girl back on.
  for (auto& f : fingers)
    if (f) f->SetActive(false);
  for (auto& g : gRoles)
    if (g) g->SetActive(false);
  GetGjMoney();
  ChangeTalkId();
  ShowClickStory();
}

void TeaUI::StoreNow() { mv::Prefs().SetString(curTimeKey, TeaClock::Format(TeaClock::Now())); }

void TeaUI::ShowFinger(size_t i, bool on) {
  if (i < fingers.size() && fingers[i]) fingers[i]->SetActive(on);
}

void TeaUI::GetGjMoney() {
  std::optional<std::string> stored;
  if (mv::Prefs().HasKey(curTimeKey)) stored = mv::Prefs().GetString(curTimeKey);
  std::optional<int> offer = ComputeGjMoney(DataManager::Instance()->GetFirstStart() != 0, stored, TeaClock::Now());
  if (!offer) {
    ShowClickMoney();
    if (moneyBtn) moneyBtn->gameObject()->SetActive(false);
    return;
  }
  gjMoney = *offer;
  if (gjMoneyText) gjMoneyText->SetText("+" + std::to_string(gjMoney));
  if (moneyBtn) moneyBtn->gameObject()->SetActive(true);
  ShowClickMoney();
}

void TeaUI::ShowClickMoney() { ShowFinger(2, GetClickMoney() != CLICK_MONEY_DONE); }

void TeaUI::SetClickMoney() { mv::Prefs().SetInt(CLICK_MONEY_KEY, CLICK_MONEY_DONE); }

int TeaUI::GetClickMoney() const { return mv::Prefs().GetInt(CLICK_MONEY_KEY, 0); }

// The story button is bound once more than 51 levels are passed or money has been collected. At 51
// levels without a collection it stays unbound. The finger is for players who got here by
// collecting; past 51 levels it is hidden.
void TeaUI::ShowClickStory() {
  bool open = LevelManager::Instance()->PassLevel() > STORY_OPEN_LEVELS;
  bool collected = GetClickMoney() == CLICK_MONEY_DONE;
  if (!open && !collected) {
    ShowFinger(1, false);
    return;
  }
  // Bound once, however often progress is looked at again.
  if (!storyBound_ && storyBtn) {
    storyBound_ = true;
    storyBtn->AddListener(this, &TeaUI::OnClickIpone);
  }
  if (open) ShowFinger(1, false);
  else mv::StartCoroutine(this, story());
}

mv::Coroutine TeaUI::story() {
  // The delay runs before the dialogue check, so a talk that begins during these ten seconds also
  // holds the finger back.
  co_await mv::WaitForSeconds{STORY_FINGER_DELAY};
  // The dialogue panel covers the story button: the finger waits until the talk is over.
  while (talkCrl && talkCrl->IsRunning()) co_await mv::NextFrame{};
  ShowFinger(1, true);
}

// Position 24 is not enough, 25 is. isShow limits this to once per screen object, while isStart
// lives in DataManager, so a reopened screen shows the girl again without her finger.
void TeaUI::ChangeTalkId() {
  if (DataManager::Instance()->GetCurTalkId() <= GIRL_TALK_ID || isShow) return;
  isShow = true;
  DataManager* data = DataManager::Instance();
  if (!data->isStart) ShowFinger(0, true);
  data->isStart = true;
  if (!gRoles.empty() && gRoles[0]) gRoles[0]->SetActive(true);
}

void TeaUI::ChangeMoney() {
  if (moneyText) moneyText->SetText(std::to_string(DataManager::Instance()->GetMoney()));
}

void TeaUI::OnClickMoney() {
  {
    // The payout and the new start of the idle period in one commit, so a kill cannot pay twice.
    mv::PrefsTransaction collect;
    StoreNow();
    // Must precede GetGjMoney below, which would otherwise offer the first 10000 again.
    DataManager::Instance()->SetFirstStart();
    DataManager::Instance()->ChangeMoney(gjMoney);
    SetClickMoney();
  }
  ShowClickMoney();
  // Recomputed from the start just stored, so the money button disappears until enough time has
  // passed.
  GetGjMoney();
  ShowClickStory();
}

void TeaUI::OnClickShop() { OpenScreen(UIScreenEnum::ShopUI); }

void TeaUI::OnClickIpone() { OpenScreen(UIScreenEnum::StoryUI); }

void TeaUI::OnClickGirl() {
  ShowFinger(0, false);
  OpenScreen(UIScreenEnum::ProposeUI);
}
