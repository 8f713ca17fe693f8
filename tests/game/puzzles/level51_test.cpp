// level51_test.cpp: level 51: only a release strictly higher than the wardrobe passes, settling on top
#include "engine/settings/settings.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level51.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Places the gift at a chosen height relative to the wardrobe, calls MoveUp() as the release and
// reads the result from the open screen, the error sound and the gift's position. The tests run no
// frame of their own after SetUp(), so each result has to be there as soon as MoveUp() returns.
class Level51Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 50);
    screen = Start(Shipped(51));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level51*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // Puts the gift `dy` units above the wardrobe's local y and lets go.
  void DropAt(float dy) {
    mv::Vec3 w = level->Item02->localPosition();
    // The gift is 80 to the left of the wardrobe in every case, so height is the only thing that
    // differs between them.
    level->Item01->SetLocalPosition({w.x - 80, w.y + dy, 0});
    level->MoveUp();
  }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  LevelUI* screen = nullptr;
  Level51* level = nullptr;
};

struct DropCase {
  const char* what;
  float dy;
  bool passes;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// DropCase.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }
class Level51DropTest : public Level51Test, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Level51DropTest, OnlyStrictlyHigherThanTheWardrobePasses) {
  const DropCase& c = GetParam();
  DropAt(c.dy);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), c.passes);
  EXPECT_EQ(Errors(), c.passes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, Level51DropTest,
                         ::testing::Values(DropCase{"level with it", 0, false}, DropCase{"a little lower", -0.5f, false},
                                           DropCase{"a little higher", 0.5f, true}),
                         mv::test::CaseName{});

TEST_F(Level51Test, AWrongDropLeavesTheGiftWhereItLies) {
  DropAt(-100);
  mv::Vec3 w = level->Item02->localPosition();
  EXPECT_EQ(level->Item01->localPosition(), (mv::Vec3{w.x - 80, w.y - 100, 0}));
}

TEST_F(Level51Test, AGoodDropSettlesAtTheTargetHeightKeepingItsX) {
  mv::GameObject* gift = level->Item01.get();
  // Turns empty if the gift is destroyed, so the ASSERT below guards the reads through the raw
  // pointer.
  mv::Ref<mv::GameObject> kept = gift;
  DropAt(40);
  ASSERT_TRUE(kept);  // the level object lives until the end of the frame
  EXPECT_FLOAT_EQ(gift->localPosition().x, level->Item02->localPosition().x - 80);
  // The height of release, 40 above the wardrobe, has been replaced by that of targetPos.
  EXPECT_FLOAT_EQ(gift->localPosition().y, level->targetPos->localPosition().y);
}

}  // namespace
