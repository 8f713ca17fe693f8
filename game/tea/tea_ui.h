// tea_ui.h: the tea shop screen: balance, idle earnings, hint fingers and the ways out
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/shell/ui_base.h"

namespace mv {
class Coroutine;
struct CoroutineId;
}  // namespace mv

class TeaController;
class TalkController;
class RoleManager;

class TeaUI : public UIBase {
 public:
  static constexpr int FIRST_GJ_MONEY = 10000;
  static constexpr int DAY_MONEY = 24000;
  static constexpr int HOUR_MONEY = 1000;
  static constexpr int MINUTE_MONEY = 10;
  static constexpr int CLICK_MONEY_DONE = 100;
  static constexpr int GIRL_TALK_ID = 24;         // the girl shows once the position is past this
  static constexpr int STORY_OPEN_LEVELS = 51;    // from here the story button needs no collecting
  static constexpr double STORY_FINGER_DELAY = 10;
  static inline const std::string CLICK_MONEY_KEY = "clickMoney";

  mv::Ref<mv::Button> storyBtn, shopBtn, moneyBtn;
  mv::Ref<mv::Label> moneyText;
  mv::Ref<mv::Label> gjMoneyText;  // the offer written on moneyBtn
  mv::Ref<TeaController> teaCrl;
  mv::Ref<TalkController> talkCrl;
  mv::Ref<RoleManager> roleMgr;
  std::vector<mv::Ref<mv::GameObject>> gRoles;   // the first is the girl, with a button
  std::vector<mv::Ref<mv::GameObject>> fingers;  // at the girl, the story button, moneyBtn

  std::string curTimeKey = "CurTimeKey";
  bool isShow = false;
  int gjMoney = 0;

  // The offer for an idle period that started at `stored` (the current time when absent or
  // unreadable), or nullopt while it is too soon. Before the first collection it is always
  // the first offer.
  static std::optional<int> ComputeGjMoney(bool collectedBefore, const std::optional<std::string>& stored,
                                           std::time_t now);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void GetGjMoney();
  void ShowClickMoney();
  void SetClickMoney();
  int GetClickMoney() const;
  void ShowClickStory();
  void ChangeTalkId();
  void ChangeMoney();

  void OnClickMoney();
  void OnClickShop();
  void OnClickIpone();
  void OnClickGirl();

 private:
  mv::Coroutine story();
  void ShowFinger(size_t i, bool on);
  void StoreNow();
  bool storyBound_ = false;
};
