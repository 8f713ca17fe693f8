// level48_test.cpp: level 48: flowers vanish into the bouquet within 30; only roses and gypsophila wrap
#include <vector>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level48.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Checks wrapping and dragging apart from each other. The wrapping cases put flowers in by hand,
// as inactive objects at the bouquet's position, and click packBtn; the dragging cases call
// MoveFlower02() with a set pointer position and look at whether the flower vanishes. Both start
// from a fresh level with flowers1 showing and flowers2 hidden.
class Level48Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 47);
    screen = Start(Shipped(48));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level48*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->flowers1->activeSelf());
    EXPECT_FALSE(level->flowers2->activeSelf());
  }
  std::vector<mv::GameObject*> Flowers() {
    return {level->flower01.get(), level->flower02.get(), level->flower03.get(), level->flower04.get()};
  }
  LevelUI* screen = nullptr;
  Level48* level = nullptr;
};

struct BouquetCase {
  std::vector<int> in;  // flowers in the bouquet, counted from 1
  bool passes;
};
class Level48Bouquet : public Level48Test, public ::testing::WithParamInterface<BouquetCase> {};

TEST_P(Level48Bouquet, OnlyFlowersTwoAndFourWrapAndAWrongBouquetLoosensEveryFlower) {
  // Start places are recorded before any flower is moved, because a wrong bouquet must leave all
  // four there, including those that never went in.
  std::vector<mv::Vec3> start;
  for (mv::GameObject* f : Flowers()) start.push_back(f->localPosition());
  for (int n : GetParam().in) {
    mv::GameObject* f = Flowers()[n - 1];
    f->SetLocalPosition(level->flowers1->localPosition());
    f->SetActive(false);
  }
  level->packBtn->Click();
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  // A pass ends the level, so the error sound and the returned flowers are checked for wrong
  // bouquets only.
  if (GetParam().passes) return;
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Flowers()[i]->activeSelf()) << i + 1;
    EXPECT_EQ(Flowers()[i]->localPosition().xy(), start[i].xy()) << i + 1;
  }
}

// {2, 4, 1} holds both right flowers and still fails because of the extra one; {} shows that
// packing nothing counts as a wrong bouquet, error sound included.
INSTANTIATE_TEST_SUITE_P(Bouquets, Level48Bouquet,
                         ::testing::Values(BouquetCase{{2, 4}, true}, BouquetCase{{2, 4, 1}, false},
                                           BouquetCase{{2}, false}, BouquetCase{{}, false},
                                           BouquetCase{{1, 3}, false}, BouquetCase{{1, 2, 3, 4}, false}),
                         mv::test::CaseName{});

struct IntoCase {
  float offset;  // of the bouquet from where the flower lands
  bool in;
};
class Level48Into : public Level48Test, public ::testing::WithParamInterface<IntoCase> {};

TEST_P(Level48Into, AFlowerGoesInMidDragAsSoonAsItIsWithin30) {
  mv::Input::pointerPosition = {200, 500};
  level->MoveFlower02();
  ASSERT_TRUE(level->flower02->activeSelf());  // that pixel is away from the bouquet
  // The bouquet is brought to the flower, not the reverse: the first move shows where this pixel
  // lands in local units, and the second, with the pointer unchanged, lands there again, now
  // `offset` away from the bouquet. At 29.9 the flower goes in, at 30 it stays out.
  mv::Vec3 landed = level->flower02->localPosition();
  level->flowers1->SetLocalPosition({landed.x + GetParam().offset, landed.y, 0});
  level->MoveFlower02();
  EXPECT_EQ(level->flower02->activeSelf(), !GetParam().in);
  EXPECT_EQ(level->CheckFlower(level->flower02.get()), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Level48Into,
                         ::testing::Values(IntoCase{0, true}, IntoCase{29.9f, true}, IntoCase{30, false}),
                         mv::test::CaseName{});

}  // namespace
