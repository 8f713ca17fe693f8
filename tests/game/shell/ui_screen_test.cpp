// ui_screen_test.cpp: the screen enumeration's values, names and template paths
#include <gtest/gtest.h>

#include "game/shell/ui_screen.h"

namespace {

TEST(UIScreenTest, EveryMemberHasItsTemplatePath) {
  const char* names[] = {"MainUI", "LevelUI", "GameUI", "ChooseLevelUI", "DiaryUI", "ResultUI", "MoneyUI",
                         "HelpUI", "TeaUI", "StoryUI", "StartUI", "ShopUI", "ProposeUI", "FailUI"};
  for (int i = 0; i < UIScreen::kCount; ++i) {
    auto value = static_cast<UIScreenEnum>(i);
    EXPECT_EQ(UIScreen::GetEnumName(value), names[i]);
    EXPECT_EQ(UIScreen::GetEnumData(value), std::string("UI/") + names[i]);
    EXPECT_EQ(UIScreen::FromName(names[i]), value);
    EXPECT_EQ(UIScreen::FromPath(std::string("UI/") + names[i]), value);
  }
  EXPECT_EQ(static_cast<int>(UIScreenEnum::StartUI), 10);
  EXPECT_EQ(UIScreen::FromName("Nope"), std::nullopt);
  EXPECT_EQ(UIScreen::FromPath("Level/Level1"), std::nullopt);
  // A value outside the enumeration has no description: it reads as itself.
  EXPECT_EQ(UIScreen::GetEnumData(static_cast<UIScreenEnum>(14)), "14");
}

}  // namespace
