// level26_test.cpp: level 26: one box open at a time; only rubbing with box 3 open smooths the crease
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level26.h"
#include "game/puzzles/level26_item.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Opens boxes by their buttons and rubs by calling ClearPlication, to show that only rubbing with
// box 3 open fades the crease and passes level 26. Opening one box closes the one before, and
// CurrentId holds the open one. The boxes are kept by ItemID, 1 to 4, so index 0 is not used. The
// hand is tested apart from this, with a scripted pointer.
class Level26Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    screen = Start(Shipped(26));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level26*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    for (auto* item : level->gameObject()->GetComponentsInChildren<Level26Item>()) boxes[item->ItemID] = item;
    for (int id = 1; id <= 4; ++id) ASSERT_NE(boxes[id], nullptr) << id;
  }
  void Open(int id) { boxes[id]->ItemButton->Click(); }
  void Rub(int n) {
    for (int i = 0; i < n; ++i) level->ClearPlication();
  }
  std::vector<int> OpenBoxes() {
    // A box counts as open when its cap is turned away from angle 0.
    std::vector<int> open;
    for (int id = 1; id <= 4; ++id)
      if (boxes[id]->ItemCap->localEulerAngles().z != 0) open.push_back(id);
    return open;
  }
  // The crease is drawn as wavy lines of text over the dress.
  float CreaseAlpha() { return level->Plication->GetComponent<mv::Label>()->color.a; }
  LevelUI* screen = nullptr;
  Level26* level = nullptr;
  Level26Item* boxes[5] = {};
};

TEST_F(Level26Test, OneBoxIsOpenAtATimeAndReopeningTheOpenOneKeepsIt) {
  EXPECT_TRUE(OpenBoxes().empty());
  Open(1);
  Open(3);
  EXPECT_EQ(OpenBoxes(), std::vector<int>{3});
  EXPECT_EQ(level->CurrentId, 3);
  Open(3);
  EXPECT_EQ(OpenBoxes(), std::vector<int>{3});
  EXPECT_EQ(level->CurrentId, 3);
  // The angle is read back in the range from 0 to 360, so a negative OpenAngle has to be wrapped:
  // -30 would read as 330.
  EXPECT_FLOAT_EQ(boxes[3]->ItemCap->localEulerAngles().z, std::fmod(boxes[3]->OpenAngle + 360, 360.0f));
}

// With box 3 open 20 steps take 255 to 155, which the switch to box 2 keeps; 25 more reach 30, and
// the last step gives 25 and passes.
TEST_F(Level26Test, RubbingCountsOnlyWithBox3OpenAndSurvivesASwitch) {
  Rub(10);  // no box open
  Open(2);
  Rub(10);
  EXPECT_FLOAT_EQ(level->color, 255);
  Open(3);
  Rub(20);
  EXPECT_FLOAT_EQ(CreaseAlpha(), 155 / 255.0f);
  Open(2);
  Rub(5);
  EXPECT_FLOAT_EQ(level->color, 155);
  Open(3);
  Rub(25);
  EXPECT_FLOAT_EQ(level->color, 30);  // not below 30 yet
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Rub(1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level26Test, TheHandShowsWhileThePointerIsHeldAndFollowsIt) {
  mv::GameObject* hand = level->Rec.get();
  EXPECT_FALSE(hand->activeSelf());
  ui->SetScriptedPointer(true);
  ui->SetPointer(true, {200, 900});
  Frame();
  EXPECT_TRUE(hand->activeSelf());
  ui->SetPointer(true, {300, 700});
  Frame();
  EXPECT_NEAR(mv::RectScreenCenter(hand).x, 300, 1.0f);  // the pivot is centred sideways
  ui->SetPointer(false, {300, 700});
  Frame();
  EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
