// level56_test.cpp: level 56: the halves join mid-drag closer than 30; only the joined heart released on the slot passes
#include "engine/audio/audio.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level56.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

class Level56Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 55);
    screen = Start(Shipped(56));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level56*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // One drag step with the pointer `dx` units right of `at`'s centre (1 unit = 1 pixel here).
  void DragTo(void (Level56::*move)(), mv::GameObject* at, float dx = 0) {
    mv::Input::pointerPosition = mv::RectScreenCenter(at) + mv::Vec2{dx, 0};
    (level->*move)();
  }
  mv::Color Joined() { return level->moveTrans02->GetComponent<mv::Image>()->color; }
  LevelUI* screen = nullptr;
  Level56* level = nullptr;
};

TEST_F(Level56Test, TheHalvesJoinDuringTheDragOnceCloserThan30) {
  mv::Color clear = Joined();
  // Half a unit either side of the edge: the pointer's conversion is not exact to the last bit.
  DragTo(&Level56::MoveTrans1, level->moveTrans02.get(), 30.5f);
  EXPECT_FALSE(level->isStep01);
  EXPECT_TRUE(level->moveTrans01->activeSelf());
  EXPECT_EQ(Joined(), clear);
  DragTo(&Level56::MoveTrans1, level->moveTrans02.get(), 29.5f);
  EXPECT_TRUE(level->isStep01);
  EXPECT_FALSE(level->moveTrans01->activeSelf());
  EXPECT_EQ(Joined(), (mv::Color{0, 0, 0, 1}));
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(Level56Test, AReleaseBeforeTheJoinDoesNothingEvenOnTheSlot) {
  DragTo(&Level56::MoveTrans2, level->tyTrans.get());
  level->UpMove();
  DragTo(&Level56::MoveTrans1, level->tyTrans.get(), 200);
  level->UpMove();
  EXPECT_FALSE(level->isStep01);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

struct DropCase {
  float fromSlot;
  bool passes;
};
class Level56DropTest : public Level56Test, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Level56DropTest, TheJoinedHeartPassesOnlyWhenReleasedCloserThan30ToTheSlot) {
  DragTo(&Level56::MoveTrans2, level->moveTrans01.get());
  ASSERT_TRUE(level->isStep01);
  DragTo(&Level56::MoveTrans2, level->tyTrans.get(), GetParam().fromSlot);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));  // reaching the slot is not enough: the release decides
  mv::audio::ClearPlayed();
  level->UpMove();
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);  // a miss is no error
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 56 : 55);
}
INSTANTIATE_TEST_SUITE_P(Drops, Level56DropTest, ::testing::Values(DropCase{29.5f, true}, DropCase{30.5f, false}),
                         mv::test::CaseName{});

// Played with the pointer: whichever half is let go last, the joined heart lying in the slot
// passes; a half let go before the join does nothing.
class Level56Release : public Level56Test, public ::testing::WithParamInterface<bool> {
 protected:
  void Drag(mv::GameObject* from, mv::Vec2 to) {
    ui->SetScriptedPointer(true);
    mv::Vec2 at = mv::RectScreenCenter(from);
    ui->SetPointer(true, at);
    Frame();
    for (int i = 1; i <= 20; ++i) {
      ui->SetPointer(true, at + (to - at) * (i / 20.0f));
      Frame();
    }
    ui->SetPointer(false, to);
    Frame();
  }
};

TEST_P(Level56Release, TheHeartInTheSlotPassesOnTheReleaseOfEitherHalf) {
  bool secondHalfLast = GetParam();
  mv::GameObject* first = (secondHalfLast ? level->moveTrans01 : level->moveTrans02).get();
  mv::GameObject* last = (secondHalfLast ? level->moveTrans02 : level->moveTrans01).get();
  mv::Vec2 slot = mv::RectScreenCenter(level->tyTrans.get());
  Drag(first, slot);
  EXPECT_FALSE(level->isStep01);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Drag(last, slot);
  // The pass closed the level, so only the screens tell what happened.
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 56);
}
INSTANTIATE_TEST_SUITE_P(LastHalf, Level56Release, ::testing::Bool());

}  // namespace
