// level08_test.cpp: level 8: which tap orders pass, the clearing tap, and an item that is full
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level08.h"
#include "game/puzzles/level08_item.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

struct TapCase {
  const char* what;
  std::vector<int> taps;  // item names, in the order tapped
  size_t tags;            // tags on the items afterwards
  bool passes;            // the confirm button passes
};

class Level8Taps : public LevelTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    LevelUI* screen = Start(Shipped(8));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level8*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  void Tap(int item) {
    mv::GameObject* o = level->gameObject()->Find(std::to_string(item));
    ASSERT_NE(o, nullptr) << item;
    o->GetComponent<mv::Button>()->Click();
    Frame();  // destroyed tags go at the end of the frame
  }
  static std::string Number(const mv::GameObject* tag) {
    return tag->GetComponentInChildren<mv::Label>()->text;
  }
  Level8* level = nullptr;
};

TEST_P(Level8Taps, OnlyTheThirdTagIsJudged) {
  for (int item : GetParam().taps) Tap(item);
  EXPECT_EQ(level->textObjs.size(), GetParam().tags);
  int errors = Plays(MusicManager::Instance->ErrorClip);
  level->PassLevelButton->Click();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), errors + (GetParam().passes ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Level8Taps,
    ::testing::Values(TapCase{"InOrder", {1, 2, 3}, 3, true}, TapCase{"FirstTwoAnywhere", {4, 4, 3}, 3, true},
                      TapCase{"ThirdElsewhere", {1, 2, 4}, 3, false}, TapCase{"TwoTags", {1, 2}, 2, false},
                      TapCase{"FourTags", {1, 2, 3, 4}, 4, false}, TapCase{"FifthTapClears", {1, 2, 3, 4, 1}, 0, false},
                      TapCase{"CountsAgainAfterClearing", {1, 2, 3, 4, 1, 2, 1, 3}, 3, true},
                      // An item holds two tags (each tag is two objects): its third tap is lost.
                      TapCase{"FullItemIgnoresATap", {1, 1, 1, 3}, 3, true},
                      TapCase{"FullItemCannotClear", {1, 1, 2, 2, 1}, 4, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Level8Taps, TagsAreNumberedInTurnUnderTheTappedItems) {
  for (int item : {2, 1, 3}) Tap(item);
  ASSERT_EQ(level->textObjs.size(), 3u);
  const int items[] = {2, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const mv::GameObject* tag = level->textObjs[i].get();
    EXPECT_TRUE(tag->activeInHierarchy());
    EXPECT_EQ(Number(tag), std::to_string(i + 1));
    EXPECT_EQ(tag->parent()->name, "point");
    EXPECT_EQ(tag->parent()->parent()->name, std::to_string(items[i]));
  }
  EXPECT_FALSE(level->TargetObj->activeSelf());  // the template itself never shows
}

}  // namespace
