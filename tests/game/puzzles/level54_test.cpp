// level54_test.cpp: level 54: the fourth thing errs until the 46th wipe hides the cloth; the others always err
#include "engine/audio/audio.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level54.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Wipes the cloth by calling ClearColor directly, then checks its alpha and what the item buttons
// do. SetUp stores 53 as the progress before the level starts, so a pass must show as 54, and
// clears the played clips last, so Errors() counts from the start of the test body.
class Level54Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 53);
    screen = Start(Shipped(54));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level54*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    mv::audio::ClearPlayed();
  }
  void Wipe(int times) {
    for (int i = 0; i < times; ++i) level->ClearColor();
  }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  LevelUI* screen = nullptr;
  Level54* level = nullptr;
};

TEST_F(Level54Test, AfterFortyFiveWipesTheClothIsFaintlyThereAndTheRingErrs) {
  // The expected values fit a step of 5 per wipe on a scale of 255: 255 - 45 * 5 = 30.
  Wipe(45);
  mv::GameObject* cloth = level->moveTrans01.get();
  EXPECT_TRUE(cloth->activeSelf());
  EXPECT_FLOAT_EQ(cloth->GetComponent<mv::Image>()->color.a, 30.0f / 255);
  EXPECT_FLOAT_EQ(cloth->GetComponent<mv::Label>()->color.a, 30.0f / 255);
  level->itemBtn4->Click();
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Wipe(1);
  EXPECT_FALSE(cloth->activeSelf());
  level->itemBtn4->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 54);
}

TEST_F(Level54Test, TheFirstThreeErrEvenWithTheClothGone) {
  Wipe(46);
  for (mv::Button* b : {level->itemBtn1.get(), level->itemBtn2.get(), level->itemBtn3.get()}) b->Click();
  EXPECT_EQ(Errors(), 3);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

// A template may start the cloth thinner; the count of wipes needed follows.
TEST_F(Level54Test, AThinnerStartNeedsFewerWipes) {
  // 40 drops to 30 after two wipes, where the cloth still shows, and to 25 after the third, where
  // it is hidden.
  level->color1 = 40;
  Wipe(2);
  EXPECT_TRUE(level->moveTrans01->activeSelf());
  Wipe(1);
  EXPECT_FALSE(level->moveTrans01->activeSelf());
}

}  // namespace
