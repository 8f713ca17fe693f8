// real_name_ui_test.cpp: the start screen's real-name panel: shown once, accepts or rejects the number
#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/platform/real_name_ui.h"
#include "game/menu/start_ui.h"
#include "game/shell/ui_manager.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

// Launches the game into its start screen and works the real-name panel there through its card
// field, its two buttons and the back key. Launch() has to come first, because Panel() looks the
// start screen up among the listed screens. Toast() is what tells a check from a plain close: a
// check leaves a message, while a close leaves none. The preference realNameKey reads 10000 once
// the panel has been up, and a start screen opened after that keeps the panel hidden.
class RealNameTest : public ShellTest {
 protected:
  RealNameMgr* Panel() {
    auto it = UIManager::Instance->UIList.find(UIScreenEnum::StartUI);
    if (it == UIManager::Instance->UIList.end() || !it->second) return nullptr;
    // The true also finds a hidden panel, which the tests need after it has closed.
    return it->second->gameObject()->GetComponentInChildren<RealNameMgr>(true);
  }
  std::string Toast() {
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    auto* label = toast ? toast->GetComponentInChildren<mv::Label>(true) : nullptr;
    return label ? label->text : "";
  }
};

}  // namespace

struct CardCase {
  const char* name;
  const char* card;
  const char* toast;
};

class RealNameCheckTest : public RealNameTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(RealNameCheckTest, ReportsTheCheckClosesAndKeepsNothing) {
  ASSERT_NE(Launch(), nullptr);
  RealNameMgr* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  // The mark is already stored while the panel is still open, so it records the showing and not a
  // successful check.
  EXPECT_EQ(mv::Prefs().GetInt("realNameKey"), 10000);
  // Capturing starts before the number is typed, so a log line from either the typing or the check
  // would be caught.
  mv::LogCapture log;
  panel->cardFidld->SetText(GetParam().card);
  panel->checkBtn->Click();
  Frame();
  EXPECT_EQ(Toast(), GetParam().toast);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->cardFidld->text.empty());
  // An empty search text is part of any string, so looking for it would prove nothing about the
  // log.
  if (*GetParam().card) {
    EXPECT_FALSE(log.Contains(GetParam().card));
  }
}

// The first 17 digits weigh to 167, which leaves 2 modulo 11 and so calls for X; WrongCheckDigit
// puts 1 there. Valid15 is the old form, without the century and the check digit.
INSTANTIATE_TEST_SUITE_P(
    Cards, RealNameCheckTest,
    ::testing::Values(CardCase{"Valid18", "11010519491231002X", "验证成功"},
                      CardCase{"Valid18LowerX", "11010519491231002x", "验证成功"},
                      CardCase{"Valid15", "110105491231002", "验证成功"},
                      CardCase{"WrongCheckDigit", "110105194912310021", "验证失败"},
                      CardCase{"UnknownRegion", "10010519491231002X", "验证失败"},
                      CardCase{"Empty", "", "验证失败"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealNameTest, TheBackKeyClosesIt) {
  ASSERT_NE(Launch(), nullptr);
  RealNameMgr* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(mv::PressBackKey(scene));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(UIManager::Instance->CurrentToast(), nullptr) << "closed, not checked";
}

TEST_F(RealNameTest, ClosingHidesItAndLaterLaunchesNeverShowIt) {
  ASSERT_NE(Launch(), nullptr);
  RealNameMgr* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->closeBtn->Click();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(UIManager::Instance->CurrentToast(), nullptr);
  // The start screen opened again, as on the next launch: hidden before it is drawn.
  UIManager::Instance->OpenUI(UIScreenEnum::StartUI);
  Frame();
  // Looked up again, since the reopened screen may hold another panel object than the one closed
  // above.
  panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(mv::Prefs().GetInt("realNameKey"), 10000);
}
