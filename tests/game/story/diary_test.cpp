// diary_test.cpp: the diary page from a chapter, and from the main screen without one
#include <string>

#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/story/diary_ui.h"
#include "tests/game/story/story_fixture.h"
#include "tests/param_name.h"

namespace {

// Opens the diary screen both ways and checks what it shows and where its back button leads. Given
// a story record through InitDiary, it shows that chapter and goes back to the story screen;
// opened without one, it shows the latest diary unlocked by the saved count of passed levels and
// goes back to the main screen. That count is written before the launch.
TEST_F(ScreenTest, DiaryShowsItsChapterAndBackLeadsToTheStoryScreen) {
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  auto* diary = dynamic_cast<DiaryUI*>(m->OpenUI(UIScreenEnum::DiaryUI));
  ASSERT_NE(diary, nullptr);
  const auto* story = DataManager::Instance()->GetStoryData().Find(2);
  ASSERT_NE(story, nullptr);
  diary->InitDiary(*story);
  Frames(2);
  EXPECT_EQ(diary->titleText->text, (*story)->title.value());
  EXPECT_EQ(diary->contentText->text, (*story)->content.value());
  diary->backBtn->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::StoryUI);
  EXPECT_EQ(m->UIList.size(), 1u);
}

struct LatestCase {
  int passed;
  int story;  // 0: none unlocked yet
  bool atEnd = false;  // both count from the level table's last level and its chapter
};

class DiaryWithoutChapterTest : public ScreenTest, public ::testing::WithParamInterface<LatestCase> {};

TEST_P(DiaryWithoutChapterTest, ShowsTheLatestUnlockedDiaryOrANoteAndBackLeadsToTheMainScreen) {
  const LatestCase& c = GetParam();
  // With atEnd the two numbers are offsets: 0 and 0 stand for the last level passed and that
  // level's own chapter, so the row holds however long the table is.
  const int lastLevel = c.atEnd ? LevelManager::LastLevel() : 0;
  const int story = c.atEnd ? DataManager::Instance()->GetLevelById(lastLevel)->GetStoryId() + c.story : c.story;
  mv::Prefs().SetInt("PassLeveKey11", lastLevel + c.passed);
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  auto* diary = Open<DiaryUI>(UIScreenEnum::DiaryUI);
  ASSERT_NE(diary, nullptr);
  if (story == 0) {
    EXPECT_EQ(diary->titleText->text, DiaryUI::kNoDiaryTitle);
    EXPECT_EQ(diary->contentText->text, DiaryUI::kNoDiaryText);
  } else {
    const auto* record = DataManager::Instance()->GetStoryData().Find(story);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(diary->titleText->text, (*record)->title.value());
  }
  diary->backBtn->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::MainUI);
}

// The rows sit on the edges of chapters: 7 passed levels unlock nothing and 8 the first diary, 23
// still show the second and 24 the third.
INSTANTIATE_TEST_SUITE_P(PassedCounts, DiaryWithoutChapterTest,
                         ::testing::Values(LatestCase{0, 0}, LatestCase{7, 0}, LatestCase{8, 1},
                                           LatestCase{23, 2}, LatestCase{24, 3}, LatestCase{0, 0, true}),
                         mv::test::CaseName{});

}  // namespace
