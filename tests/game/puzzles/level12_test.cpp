// level12_test.cpp: level 12: a seeded spin's length and landing, the needle turned by a held pointer
#include "engine/core/random.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level12.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// These tests spin the wheel or hold the pointer on level 12 and check whether the needle,
// PointIndex, ends on the heart, Point01. A click draws the spin's length into `index`, TurnIndex
// counts the frames, and IsStop is true while the wheel turns, despite its name. Since the length
// is known right after the click, a test can work out where the heart will land and aim the needle
// there before running the frames.
class Level12Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 11);
    screen = Start(Shipped(12));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level12*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ui->SetScriptedPointer(true);
  }
  // The heart's angle about the wheel's centre, as the needle's z angle would read it.
  float HeartAngle() {
    // Swapping the arguments and negating x puts zero straight up and counts counter-clockwise. A
    // heart directly left of the centre has dx = -1 and dy = 0, so atan2(1, 0) gives 90 degrees.
    mv::Vec3 c = level->PointIndex->position(), p = level->Point01->position();
    return std::atan2(-(p.x - c.x), p.y - c.y) * 180 / 3.14159265f;
  }
  void AimNeedle(float degrees) { level->PointIndex->SetLocalEulerAngles({0, 0, degrees}); }
  std::string Toast() {
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    auto* label = toast ? toast->GetComponentInChildren<mv::Label>(true) : nullptr;
    return label ? label->text : "";
  }
  LevelUI* screen = nullptr;
  Level12* level = nullptr;
};

TEST_F(Level12Test, ASeededSpinLastsItsDrawnNumberOfFrames) {
  mv::Random::Seed(42);
  int expected = mv::Random::Range(100, 300);
  // Seeding again rewinds the generator, so the click's draw repeats the one just taken.
  mv::Random::Seed(42);
  float start = level->TurnTable->localEulerAngles().z;
  level->StrtTurnButton->Click();
  EXPECT_TRUE(level->IsStop);
  EXPECT_EQ(level->index, expected);
  AimNeedle(HeartAngle() + 180);
  Frames(expected - 1);
  EXPECT_TRUE(level->IsStop);
  EXPECT_EQ(level->TurnIndex, expected - 1);
  Frame();
  EXPECT_FALSE(level->IsStop);
  float turned = expected * 500.0f / 60;
  // The wheel turns towards smaller z angles. Adding ten full turns keeps fmod's argument
  // positive, as 300 frames turn it at most 2500 degrees.
  EXPECT_NEAR(level->TurnTable->localEulerAngles().z, std::fmod(start - turned + 3600, 360.0f), 1e-2);
  EXPECT_EQ(Toast(), "表白失败，继续加油。");
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(Level12Test, ASpinThatLandsOnTheNeedlePasses) {
  level->StrtTurnButton->Click();
  // Aim where the heart will be once the spin is over.
  AimNeedle(HeartAngle() - level->index * 500.0f / 60);
  Frames(level->index);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 12);
}

TEST_F(Level12Test, AClickDuringASpinStartsTheCountAgain) {
  level->StrtTurnButton->Click();
  Frames(50);
  level->StrtTurnButton->Click();
  EXPECT_EQ(level->TurnIndex, 0);
  EXPECT_TRUE(level->IsStop);
  // `index` is read after the second click, so the wait is right even if that click drew a new
  // length.
  Frames(level->index - 1);
  EXPECT_TRUE(level->IsStop);
}

TEST_F(Level12Test, AHeldPointerTurnsTheNeedleAndTestsThePointsEvenWithoutMoving) {
  float needle = level->PointIndex->localEulerAngles().z;
  ui->SetPointer(true, {400, 900});
  Frame();
  ui->SetPointer(true, {390, 900});  // left: counter-clockwise
  Frame();
  EXPECT_FLOAT_EQ(level->PointIndex->localEulerAngles().z, needle + 1);
  // Setting the angle passes nothing by itself; the test for a hit comes with the next held frame.
  AimNeedle(HeartAngle());
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  ui->SetPointer(true, {390, 960});  // held, no sideways movement
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level12Test, ASpinEndingOnTheMarkUnderAHeldPointerPassesOnce) {
  level->StrtTurnButton->Click();
  AimNeedle(HeartAngle() - level->index * 500.0f / 60);
  // Two frames are left: one for the press, and the spin's last, in which the pointer is already
  // held.
  Frames(level->index - 2);
  ui->SetPointer(true, {100, 1100});
  Frames(2);  // pressed, then held in the spin's last frame
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 12);
}

}  // namespace
