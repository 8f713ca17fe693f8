// level60_test.cpp: level 60: 45 wipes leave the dust at 30/255, the 46th passes at 25/255, and only once
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/level/result_ui.h"
#include "game/puzzles/level60.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Wipes the dust by calling ClearColor directly and reads the alpha of clearObj's image and label.
// Each wipe takes 5 off a scale of 255, so 45 wipes leave 30 and the 46th leaves 25 and passes. No
// frame is run after the pass, which is why the level can still be read there.
class Level60Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 59);
    screen = Start(Shipped(60));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level60*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  float ImageAlpha() { return level->clearObj->GetComponent<mv::Image>()->color.a; }
  float LabelAlpha() { return level->clearObj->GetComponent<mv::Label>()->color.a; }
  LevelUI* screen = nullptr;
  Level60* level = nullptr;
};

TEST_F(Level60Test, The46thWipePassesAndStillFadesTheDust) {
  // This click must leave the dust at full alpha, so the 45 wipes below start from 255.
  level->sBtn->Click();
  EXPECT_FLOAT_EQ(ImageAlpha(), 1);
  for (int i = 0; i < 45; ++i) level->ClearColor();
  EXPECT_FLOAT_EQ(ImageAlpha(), 30.0f / 255);
  EXPECT_FLOAT_EQ(LabelAlpha(), 30.0f / 255);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  level->ClearColor();
  EXPECT_FLOAT_EQ(ImageAlpha(), 25.0f / 255);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 60);
}

TEST_F(Level60Test, WipesAfterThePassDoNotPassAgain) {
  for (int i = 0; i < 46; ++i) level->ClearColor();
  ResultUI* result = Screen<ResultUI>(UIScreenEnum::ResultUI);
  ASSERT_NE(result, nullptr);
  // Still in the frame of the pass, the level object lives on: more wipes only fade.
  level->ClearColor();
  level->ClearColor();
  // That makes 48 wipes in all: 255 - 48 * 5 = 15.
  EXPECT_FLOAT_EQ(ImageAlpha(), 15.0f / 255);
  // Comparing the pointer shows that the first result screen is still the current one, which a
  // plain check for an open ResultUI could not tell.
  EXPECT_EQ(Screen<ResultUI>(UIScreenEnum::ResultUI), result);
  EXPECT_EQ(PassCount(), 60);
}

}  // namespace
