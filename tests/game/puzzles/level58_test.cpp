// level58_test.cpp: level 58: how long a hold must be, and 7 counting only after the chicks show
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level58.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level58Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 57);
    LevelUI* screen = Start(Shipped(58));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level58*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // A press on the hen held through `frames` frames (the press frame included), then released.
  void Hold(int frames) {
    level->OnClickDown();
    for (int i = 0; i < frames; ++i) Frame();
    level->OnClickUp();
    Frame();
  }
  bool ChicksShown() { return level->xiaoJi01->activeSelf() && level->xiaoJi02->activeSelf(); }
  // Submits `text`; true when the level passed, false when it erred.
  bool Submit(const char* text) {
    int errors = Plays(MusicManager::Instance->ErrorClip);
    level->inptField->SetText(text);
    level->surBtn->Click();
    Frame();
    bool passed = IsOpen(UIScreenEnum::ResultUI);
    EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip) - errors, passed ? 0 : 1) << text;
    return passed;
  }
  Level58* level = nullptr;
};

struct HoldCase {
  int frames;
  bool shown;
};
class Level58Hold : public Level58Test, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(Level58Hold, TheChicksShowOnTheHundredAndSecondFrame) {
  EXPECT_FALSE(level->xiaoJi01->activeSelf());
  EXPECT_FALSE(level->xiaoJi02->activeSelf());
  Hold(GetParam().frames);
  EXPECT_EQ(ChicksShown(), GetParam().shown);
  EXPECT_EQ(level->isOver, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Frames, Level58Hold,
                         ::testing::Values(HoldCase{1, false}, HoldCase{101, false}, HoldCase{102, true},
                                           HoldCase{600, true}), mv::test::CaseName{});

TEST_F(Level58Test, ShortHoldsDoNotAddUp) {
  Hold(101);
  Hold(101);
  EXPECT_FALSE(ChicksShown());
  Frame();  // released: frames no longer count
  EXPECT_EQ(level->index, 101);
  Hold(102);
  EXPECT_TRUE(ChicksShown());
}

TEST_F(Level58Test, SevenErrsBeforeTheChicksAndPassesAfter) {
  EXPECT_FALSE(Submit("7"));
  EXPECT_EQ(level->inptField->text, "7");  // left as typed
  Hold(102);
  EXPECT_FALSE(Submit("5"));
  EXPECT_FALSE(Submit("七"));
  EXPECT_FALSE(Submit(""));
  EXPECT_TRUE(Submit(" 07 "));
  EXPECT_EQ(PassCount(), 58);
}

}  // namespace
