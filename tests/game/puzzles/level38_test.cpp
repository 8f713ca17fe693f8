// level38_test.cpp: level 38: the count that passes, the cap of candle images, the candle's return on release
#include <string>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level38.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Plays level 38 by calling its drag handler at chosen pixels and sending presses and releases
// through the UI. SetUp first lines the cake's drop point up with where a drag to kOnCake puts the
// candle, so the tests do not depend on how pixels map to the rect. Plant repeats a drag and a
// release; each success raises the level's index and shows one more image of candleList. btnLevel
// then judges the count, and only 13 passes.
class Level38Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 37);
    LevelUI* screen = Start(Shipped(38));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level38*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ui->SetScriptedPointer(true);
    // The cake's drop point goes where a drag to kOnCake lands the candle.
    mv::Input::pointerPosition = kOnCake;
    // Moves the candle with the tool and not with MoveCandle, which could plant it and spoil the
    // starting count. The candle goes back to its start once its landing position has been copied
    // to the target.
    LevelManager::Instance()->GetLevelTools()->MoveImage(level->candleObj.get());
    level->cakeTarget->SetAnchoredPosition(level->candleObj->anchoredPosition());
    level->candleObj->SetLocalPosition(level->firstCandlePos);
  }
  // One drag event with the pointer at `pixel`.
  void DragTo(mv::Vec2 pixel) {
    mv::Input::pointerPosition = pixel;
    level->MoveCandle();
  }
  // A press and a release over the question, clear of every control.
  void Release() {
    // Press and release each get a frame of their own, so the level can see the pointer down
    // before it goes up.
    ui->SetPointer(true, {360, 230});
    Frame();
    ui->SetPointer(false, {360, 230});
    Frame();
  }
  // The release matters between drags: planting hides the dragged candle, and the release shows it
  // again at its start, ready for the next one.
  void Plant(int times) {
    for (int i = 0; i < times; ++i) {
      DragTo(kOnCake);
      Release();
    }
  }
  int Shown() {
    int n = 0;
    for (const auto& candle : level->candleList) n += candle->gameObject()->activeSelf();
    return n;
  }
  static constexpr mv::Vec2 kOnCake{200, 500};
  Level38* level = nullptr;
};

TEST_F(Level38Test, StartsWithNoCandleOnTheCakeAndTheFailurePanelHidden) {
  EXPECT_EQ(level->candleList.size(), 16u);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(level->loseWindow1->activeSelf());
}

struct CountCase {
  int planted;
  bool passes;
};
class Level38Count : public Level38Test, public ::testing::WithParamInterface<CountCase> {};

// Lighting covers all 16 images, the hidden ones too, so the fill is checked on the whole list and
// not just on the planted part. 12 and 14 close in on 13 from both sides.
TEST_P(Level38Count, OnlyThirteenPassesAndEitherWayTheCandlesAreLit) {
  Plant(GetParam().planted);
  EXPECT_EQ(level->index, GetParam().planted);
  level->btnLevel->Click();
  EXPECT_EQ(level->loseWindow1->activeSelf(), !GetParam().passes);
  for (const auto& candle : level->candleList) EXPECT_FLOAT_EQ(candle->fillAmount, 1);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 38 : 37);
}

INSTANTIATE_TEST_SUITE_P(Counts, Level38Count,
                         ::testing::Values(CountCase{12, false}, CountCase{13, true}, CountCase{14, false},
                                           CountCase{0, false}),
                         [](const auto& info) { return "Planted" + std::to_string(info.param.planted); });

// The failed check at 12 must not reset index: one more candle makes 13, and the same button then
// passes.
TEST_F(Level38Test, AWrongCountKeepsTheCandlesAndTheCountGoesOn) {
  Plant(12);
  level->btnLevel->Click();
  Plant(1);
  EXPECT_EQ(level->index, 13);
  level->btnLevel->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

// There are 16 images for 17 plantings, so index must stop at 16 and not run past the end of
// candleList.
TEST_F(Level38Test, PlantingsStopAtTheLastCandleImage) {
  Plant(17);
  EXPECT_EQ(level->index, 16);
  EXPECT_EQ(Shown(), 16);
  EXPECT_TRUE(level->candleObj->activeSelf());  // the extra candle was never planted
}

// The reach is strict: a target 200 away is missed, one 199 away is hit. Both offsets are taken
// from the saved position, so they do not add up.
TEST_F(Level38Test, ADropJustShortOfTheReachPlantsNothing) {
  mv::Vec2 target = level->cakeTarget->anchoredPosition();
  level->cakeTarget->SetAnchoredPosition(target + mv::Vec2{200, 0});
  DragTo(kOnCake);
  EXPECT_EQ(level->index, 0);
  level->cakeTarget->SetAnchoredPosition(target + mv::Vec2{199, 0});
  DragTo(kOnCake);
  EXPECT_EQ(level->index, 1);
}

// Covers both ways a drag can end: a miss leaves the candle visible but moved, a hit leaves it
// hidden. The release has to undo either.
TEST_F(Level38Test, EveryReleaseBringsTheCandleBackToItsStart) {
  DragTo({600, 1100});  // away from the cake: nothing planted
  EXPECT_EQ(level->index, 0);
  EXPECT_NE(level->candleObj->localPosition(), level->firstCandlePos);
  Release();
  EXPECT_EQ(level->candleObj->localPosition(), level->firstCandlePos);
  DragTo(kOnCake);
  EXPECT_FALSE(level->candleObj->activeSelf());
  Release();
  EXPECT_TRUE(level->candleObj->activeSelf());
  EXPECT_EQ(level->candleObj->localPosition(), level->firstCandlePos);
}

}  // namespace
