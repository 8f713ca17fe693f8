// story_test.cpp: the story screen's chapter list, its covers and diary locks, and where taps lead
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "game/story/diary_ui.h"
#include "game/story/story_controller.h"
#include "game/story/story_item.h"
#include "game/story/story_lv_item.h"
#include "game/story/story_ui.h"
#include "tests/game/story/story_fixture.h"
#include "tests/param_name.h"

namespace {

// Opens the story screen with a chosen number of passed levels and checks which levels and diaries
// are covered, what a pointer would hit there, and where the buttons lead. The passed count goes
// into the preferences under PassLeveKey11, and has to be there before the screen builds its list
// or is refreshed. Cover cases compare flags and raycast hits, navigation tests click buttons
// directly, and lock cases send real pointer events through the platform and read the toast.
struct LevelCover {
  int id;
  bool lock, gray, next;
};
struct DiaryLock {
  int story;
  bool locked;
};
// One row of expectations: the passed count to store, then the levels and chapters to look at.
// Rows name just the entries around a boundary, since those are the ones whose covers differ.
struct CoverCase {
  int passed;
  std::vector<LevelCover> levels;
  std::vector<DiaryLock> diaries;
  // A case at the end of the story: the passed count, and level ids and chapters below 1, count
  // back from the level table's last level and its chapter (0 is the last).
  bool atEnd = false;
};

class StoryCoverTest : public ScreenTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(StoryCoverTest, CoversAndDiaryLocksFollowThePassedCount) {
  const CoverCase& c = GetParam();
  // Looked up before the launch, because the stored passed count below depends on it. Cases at the
  // start of the story leave both values at 0 and use their ids as written.
  const int lastLevel = c.atEnd ? LevelManager::LastLevel() : 0;
  const int lastChapter = c.atEnd ? DataManager::Instance()->GetLevelById(lastLevel)->GetStoryId() : 0;
  // In a case at the end, id 0 is the last level and -1 the one before it, while id 1 still means
  // level 1. The chapter lookup below follows the same rule.
  auto level = [&](int id) { return id < 1 ? lastLevel + id : id; };
  auto chapter = [&](int story) { return story < 1 ? lastChapter + story : story; };
  // At the end of the story a count of -1 stores one less than the last level, so the last level
  // is the next to play and its chapter's diary is still locked. A count of 0 there means every
  // level is passed, and no level is marked as next.
  mv::Prefs().SetInt("PassLeveKey11", c.atEnd ? lastLevel + c.passed : c.passed);
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* story = Open<StoryUi>(UIScreenEnum::StoryUI);
  ASSERT_NE(story, nullptr);
  mv::GameObject* screen = story->gameObject();
  for (const LevelCover& l : c.levels) {
    std::string name = "Level" + std::to_string(level(l.id)) + "Btn";
    // Searched by name through the whole screen, because the level buttons sit inside their
    // chapter's entry and the case does not say which chapter that is.
    mv::GameObject* btn = FindNamed(screen, name);
    ASSERT_NE(btn, nullptr) << name;
    auto* item = btn->GetComponent<StoryLvItem>();
    EXPECT_EQ(item->lvLock->activeSelf(), l.lock) << name;
    EXPECT_EQ(item->lvGray->activeSelf(), l.gray) << name;
    EXPECT_EQ(item->lvNext->activeSelf(), l.next) << name;
    EXPECT_EQ(item->lvNum->text, std::to_string(level(l.id))) << name;
    // A tap reaches the button unless the grey cover is shown; then the cover takes it.
    mv::GameObject* hit = HitAtCentre(btn);
    ASSERT_NE(hit, nullptr) << name;
    // The grey cover must be the hit object itself. Without it, any object inside the button will
    // do, since a child of the button may be the topmost target.
    if (l.gray) EXPECT_EQ(hit, item->lvGray.get()) << name;
    else EXPECT_TRUE(IsUnder(hit, item->lvBtn->gameObject())) << name << " hit " << hit->Path();
  }
  for (const DiaryLock& d : c.diaries) {
    mv::GameObject* entry = FindIn(screen, "List/Content/Story" + std::to_string(chapter(d.story)));
    ASSERT_NE(entry, nullptr);
    auto* item = entry->GetComponent<StoryItem>();
    EXPECT_EQ(item->diaryLock->activeSelf(), d.locked) << "story " << d.story;
    mv::GameObject* hit = HitAtCentre(item->diaryBtn->gameObject());
    ASSERT_NE(hit, nullptr);
    // Checks both directions at once: a locked diary's tap must land in the lock, and an unlocked
    // one's must not.
    EXPECT_EQ(IsUnder(hit, item->diaryLock.get()), d.locked) << "story " << d.story << " hit " << hit->Path();
  }
}

// Chapters end at levels 8, 16, 24, 31, 38, 45, 53 and the last.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StoryCoverTest,
    ::testing::Values(
        CoverCase{0, {{1, false, false, true}, {2, true, true, false}, {8, true, true, false}}, {{1, true}, {8, true}}},
        CoverCase{7, {{7, false, false, false}, {8, false, false, true}, {9, true, true, false}}, {{1, true}, {2, true}}},
        CoverCase{8, {{8, false, false, false}, {9, false, false, true}, {10, true, true, false}}, {{1, false}, {2, true}}},
        CoverCase{16, {{16, false, false, false}, {17, false, false, true}, {18, true, true, false}}, {{2, false}, {3, true}}},
        CoverCase{-1, {{-1, false, false, false}, {0, false, false, true}}, {{-1, false}, {0, true}}, true},
        CoverCase{0, {{1, false, false, false}, {0, false, false, false}}, {{1, false}, {0, false}}, true}),
    mv::test::CaseName{});

// Compares the visible entries before and after a refresh, to show that InitStory updates the
// existing objects and does not append a second set.
TEST_F(ScreenTest, OneEntryPerChapterInTableOrderAndARefreshReusesThem) {
  ASSERT_NE(LaunchWithUI(), nullptr);
  auto* story = Open<StoryUi>(UIScreenEnum::StoryUI);
  ASSERT_NE(story, nullptr);
  StoryController* list = story->storyCrl.get();
  // Inactive children are skipped, so hidden objects in the list do not count as chapters.
  auto entries = [&] {
    std::vector<std::string> names;
    for (mv::GameObject* o : list->content->children())
      if (o->activeSelf()) names.push_back(o->name);
    return names;
  };
  std::vector<std::string> want;
  for (int i = 1; i <= 8; ++i) want.push_back("Story" + std::to_string(i));
  EXPECT_EQ(entries(), want);
  // Kept across the refresh on purpose: the checks after InitStory read through the same pointer,
  // which relies on the chapter entry staying alive.
  auto* first = list->storyObjs.at(1).get();
  EXPECT_EQ(first->storyName->text, "第一章 雨天的相遇");
  EXPECT_EQ(first->levelObjs.size(), 8u);
  EXPECT_FALSE(first->levelObj->activeSelf());

  // Passing a level and refreshing changes the covers in place, without new entries.
  mv::Prefs().SetInt("PassLeveKey11", 1);
  // Changing the preference alone does not redraw an open screen here; the refresh is what moves
  // the next mark from level 1 to level 2.
  list->InitStory();
  Frame();
  EXPECT_EQ(entries(), want);
  EXPECT_EQ(first->levelObjs.size(), 8u);
  EXPECT_EQ(first->content->childCount(), 9);  // the hidden template and eight buttons
  EXPECT_FALSE(first->levelObjs.at(1)->lvNext->activeSelf());
  EXPECT_FALSE(first->levelObjs.at(2)->lvGray->activeSelf());
  EXPECT_FALSE(first->levelObjs.at(2)->lvLock->activeSelf());
  EXPECT_TRUE(first->levelObjs.at(2)->lvNext->activeSelf());
}

// With 8 levels passed, level 9 is playable and the diary of chapter 1 is open, so both clicks are
// allowed to lead somewhere.
TEST_F(ScreenTest, LevelButtonStartsItsLevelAndDiaryButtonOpensItsChapter) {
  mv::Prefs().SetInt("PassLeveKey11", 8);
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  auto* story = Open<StoryUi>(UIScreenEnum::StoryUI);
  ASSERT_NE(story, nullptr);
  // Level objects are keyed by level id, not by their position in the chapter: level 9 is the
  // first one of chapter 2, because chapter 1 ends at level 8.
  story->storyCrl->storyObjs.at(2)->levelObjs.at(9)->lvBtn->Click();
  ASSERT_EQ(m->CurrentUI, UIScreenEnum::LevelUI);
  auto* level = dynamic_cast<LevelUI*>(m->UIList.at(UIScreenEnum::LevelUI).get());
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->curLevel, nullptr);
  EXPECT_EQ(level->curLevel->GetId(), 9);
  Frame();

  // The level screen is current by now, so the story screen has to be opened again before its
  // diary button can be tried.
  story = Open<StoryUi>(UIScreenEnum::StoryUI);
  story->storyCrl->storyObjs.at(1)->diaryBtn->Click();
  ASSERT_EQ(m->CurrentUI, UIScreenEnum::DiaryUI);
  auto* diary = dynamic_cast<DiaryUI*>(m->UIList.at(UIScreenEnum::DiaryUI).get());
  ASSERT_NE(diary, nullptr);
  EXPECT_EQ(diary->titleText->text, "日记：那杯三分糖的奶茶");
}

// The story screen is opened twice because the first click already leaves it for the tea shop.
TEST_F(ScreenTest, StoryScreenLeadsToTheTeaShopAndTheShop) {
  UIManager* m = LaunchWithUI();
  ASSERT_NE(m, nullptr);
  Open<StoryUi>(UIScreenEnum::StoryUI)->backBtn->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::TeaUI);
  Frame();
  Open<StoryUi>(UIScreenEnum::StoryUI)->shopBtn->Click();
  EXPECT_EQ(m->CurrentUI, UIScreenEnum::ShopUI);
}

}  // namespace

namespace {

// One locked spot to tap and the exact toast text it must produce.
struct LockTapCase {
  UIScreenEnum screen;
  std::string target;  // what the player taps: names, each found beneath the one before
  std::string says;
};
class LockedTapTest : public ScreenTest, public ::testing::WithParamInterface<LockTapCase> {};

TEST_P(LockedTapTest, ATapOnALockSaysWhatUnlocksIt) {
  mv::Prefs().SetInt("PassLeveKey11", 8);
  ASSERT_NE(LaunchWithUI(), nullptr);
  UIBase* screen = Open<UIBase>(GetParam().screen);
  ASSERT_NE(screen, nullptr);
  mv::GameObject* target = screen->gameObject();
  std::stringstream names(GetParam().target);
  // Narrows the search one name at a time. For Story2/diaryLock it first finds Story2 and then
  // looks inside it, so the diaryLock of another chapter cannot be picked up by mistake.
  for (std::string name; target && std::getline(names, name, '/');) target = FindNamed(target, name);
  ASSERT_NE(target, nullptr) << GetParam().target;
  // HitAtCentre scrolls the target into view and returns what lies on top there, so the tap is
  // aimed at the centre of the object that would really receive it.
  mv::Vec2 at = mv::RectScreenCenter(HitAtCentre(target));
  mv::Input::pressLock = 0;
  // Press and release are queued at the same point to make a tap, not a drag; the frames that
  // follow let the input be handled and the toast appear.
  platform->QueuePointer(true, at);
  platform->QueuePointer(false, at);
  Frames(3);
  EXPECT_EQ(UIManager::Instance->CurrentUI, GetParam().screen) << "nothing opens";
  mv::GameObject* toast = UIManager::Instance->CurrentToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponentInChildren<mv::Label>(true)->text, GetParam().says);
}

// With 8 passed: level 9 is next, so 10 on is covered; chapter 2 ends at level 16.
INSTANTIATE_TEST_SUITE_P(Locks, LockedTapTest,
                         ::testing::Values(LockTapCase{UIScreenEnum::StoryUI, "Level12Btn", "通关第11关后解锁"},
                                           LockTapCase{UIScreenEnum::StoryUI, "Story2/diaryLock", "通关第16关后解锁这篇日记"},
                                           LockTapCase{UIScreenEnum::ChooseLevelUI, "LevelItem10", "通关第9关后解锁"}),
                         mv::test::CaseName{});

}  // namespace
