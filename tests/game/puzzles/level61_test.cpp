// level61_test.cpp: level 61: a release closer than 30 snaps the box onto the target and passes; farther it stays put
#include "engine/audio/audio.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level61.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

class Level61Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 60);
    mv::audio::ClearPlayed();
    screen = Start(Shipped(61));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level61*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // One drag step with the pointer `dx` units right of the target's centre (1 unit = 1 pixel here).
  void DragTo(float dx) {
    mv::Input::pointerPosition = mv::RectScreenCenter(level->target.get()) + mv::Vec2{dx, 0};
    level->MoveTrans();
  }
  mv::Vec2 Box() { return level->moveTrans->localPosition().xy(); }
  mv::Vec2 Target() { return level->target->localPosition().xy(); }
  LevelUI* screen = nullptr;
  Level61* level = nullptr;
};

struct DropCase {
  float dx;  // half a unit either side of the edge: the pointer's conversion is not exact to the last bit
  bool passes;
};
class Level61DropTest : public Level61Test, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Level61DropTest, AReleaseCloserThan30SnapsAndPassesAndAFartherOneLeavesTheBoxWhereItLies) {
  DragTo(GetParam().dx);
  mv::Vec2 dropped = Box();
  level->UpMove();
  EXPECT_TRUE(IsOpen(GetParam().passes ? UIScreenEnum::ResultUI : UIScreenEnum::LevelUI));
  mv::Vec2 expected = GetParam().passes ? Target() : dropped;
  EXPECT_FLOAT_EQ(Box().x, expected.x);
  EXPECT_FLOAT_EQ(Box().y, expected.y);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, Level61DropTest,
                         ::testing::Values(DropCase{29.5f, true}, DropCase{-29.5f, true}, DropCase{30.5f, false},
                                           DropCase{-200, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Level61Test, TheReleaseOfARealDragIsWhatJudges) {
  ui->SetScriptedPointer(true);
  mv::Vec2 from = mv::RectScreenCenter(level->moveTrans.get());
  mv::Vec2 to = mv::RectScreenCenter(level->target.get());
  ui->SetPointer(true, from);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    ui->SetPointer(true, from + (to - from) * (i / 10.0f));
    Frame();
  }
  // Held over the target: nothing yet.
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  ui->SetPointer(false, to);
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 61);
}

}  // namespace
