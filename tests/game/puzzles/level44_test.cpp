// level44_test.cpp: level 44: either star joins the other within 60 while still held; the 46th wipe passes
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level44.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Drives level 44 in two ways: the star halves are joined with a scripted pointer over real
// frames, while the text is wiped by calling ClearText() directly. Both tests work on the raw
// pointers that SetUp() stores, so a failed ASSERT there keeps the test body from running. The
// join cases leave the pointer pressed to the end, so a join seen by Joined() cannot come from a
// release.
class Level44Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 43);
    screen = Start(Shipped(44));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level44*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // Presses on `half` and drags it straight at the other, stopping `gap` pixels (= canvas units
  // on this display) short of it and still held.
  void DragHeld(mv::GameObject* half, mv::GameObject* other, float gap) {
    ui->SetScriptedPointer(true);
    mv::Vec2 from = mv::RectScreenCenter(half);
    mv::Vec2 at = mv::RectScreenCenter(other);
    // Steps back from the target along the line between the centres: from x 100 to 300 with gap 59
    // the factor is 59/200 = 0.295, so the drag ends at 300 - 59 = 241. The centres must differ,
    // or this divides by zero.
    mv::Vec2 to = at - (at - from) * (gap / mv::Distance(at, from));
    ui->SetPointer(true, from);
    Frame();
    for (int i = 1; i <= 20; ++i) {
      ui->SetPointer(true, from + (to - from) * (i / 20.0f));
      Frame();
    }
  }
  // All four flags must agree, so a half-finished swap counts as not joined.
  bool Joined() {
    return level->star->activeSelf() && level->text->activeSelf() && !level->star1->activeSelf() &&
           !level->star2->activeSelf();
  }
  LevelUI* screen = nullptr;
  Level44* level = nullptr;
};

struct JoinCase {
  bool dragFirst;  // star1 dragged onto star2, or the other way round
  float gap;
  bool joins;
};
class Level44JoinTest : public Level44Test, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(Level44JoinTest, TheHalvesJoinCloserThan60BeforeTheyAreLetGo) {
  ASSERT_FALSE(Joined());
  mv::GameObject* one = level->star1.get();
  mv::GameObject* two = level->star2.get();
  if (GetParam().dragFirst) DragHeld(one, two, GetParam().gap);
  else DragHeld(two, one, GetParam().gap);
  EXPECT_EQ(Joined(), GetParam().joins);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

INSTANTIATE_TEST_SUITE_P(Cases, Level44JoinTest,
                         ::testing::Values(JoinCase{true, 59, true}, JoinCase{false, 59, true},
                                           JoinCase{true, 61, false}, JoinCase{false, 61, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Level44Test, The45thWipeLeavesTheWordsAt30AndThe46thPassesWithoutFadingThem) {
  level->CheckStar();
  for (int i = 0; i < 45; ++i) level->ClearText();
  mv::GameObject* text = level->text.get();
  EXPECT_FLOAT_EQ(text->GetComponent<mv::Label>()->color.a, 30.0f / 255);
  EXPECT_FLOAT_EQ(text->GetComponent<mv::Image>()->color.a, 30.0f / 255);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  // The pass takes the place of another fade step. `text` is a raw pointer into the level, so no
  // frame may run between this wipe and the read below.
  level->ClearText();
  EXPECT_FLOAT_EQ(text->GetComponent<mv::Label>()->color.a, 30.0f / 255);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 44);
}

}  // namespace
