// unbuilt_level_test.cpp: a level whose template is missing or unplayable: the notice and its way back
#include "engine/core/log.h"
#include "engine/resources/template.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/help_ui.h"
#include "game/level/level_ui.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"

namespace {

struct BrokenCase {
  const char* name;
  const char* prefab;
  const char* json;  // registered under Level/<prefab>; null: no such template
};

class UnbuiltLevelTest : public LevelTest, public ::testing::WithParamInterface<BrokenCase> {
 protected:
  // Starts the case's level with the log kept off stderr; the log text.
  std::string StartBroken(LevelUI*& screen) {
    mv::LogCapture log;
    mv::SetLogToStderr(false);
    if (GetParam().json) mv::RegisterTemplate(std::string("Level/") + GetParam().prefab, GetParam().json);
    screen = Start(Record(6, 7, GetParam().prefab));
    mv::SetLogToStderr(true);
    return log.Text();
  }
};

TEST_P(UnbuiltLevelTest, ShowsTheNoticeWithTheCountdownStopped) {
  mv::Prefs().SetInt("PassLeveKey11", 5);
  LevelUI* screen = nullptr;
  std::string log = StartBroken(screen);
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(log.find(std::string("Level/") + GetParam().prefab), std::string::npos) << log;
  EXPECT_FALSE(screen->curLevelObj);
  ASSERT_TRUE(screen->ShowsUnbuiltNotice());
  EXPECT_EQ(screen->unbuiltNotice->Find("Card/Title")->GetComponent<mv::Label>()->text, "这一关还在制作中");
  EXPECT_EQ(screen->LevelTitle->text, "关卡：6");
  EXPECT_FALSE(screen->isRun);
  Boundaries(32);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(screen->curTime, LevelUI::kLevelSeconds);

  // Hint and skip neither ask for a video nor count the level as passed.
  screen->HintButton->Click();
  screen->NextButton->Click();
  Frames(3);
  EXPECT_EQ(sdk::ads::AdSdk::Default().Calls().show, 0);
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_TRUE(screen->ShowsUnbuiltNotice());
  EXPECT_EQ(PassCount(), 5);

  screen->noticeReturnButton->Click();
  EXPECT_TRUE(IsOpen(UIScreenEnum::StoryUI));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, UnbuiltLevelTest,
    ::testing::Values(
        BrokenCase{"Missing", "NoSuchLevel", nullptr},
        BrokenCase{"NotJson", "TornLevel", R"({"name": "TornLevel", "children": [)"},
        BrokenCase{"UnknownComponent", "StaleLevel", R"({"name": "StaleLevel", "components": [{"type": "Level999"}]})"},
        BrokenCase{"NoLevelComponent", "BareLevel",
                   R"({"name": "BareLevel", "components": [{"type": "Label", "text": "只有一行字"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, APlayableLevelInTheSameScreenHidesTheNoticeAndRunsTheCountdown) {
  mv::SetLogToStderr(false);
  LevelUI* screen = Start(Record(6, 7, "NoSuchLevel"));
  mv::SetLogToStderr(true);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->ShowsUnbuiltNotice());
  screen->InitLevel(Shipped(1));
  EXPECT_FALSE(screen->ShowsUnbuiltNotice());
  EXPECT_TRUE(screen->isRun);
  ASSERT_NE(screen->CurrentLevel(), nullptr);
  // The screen has not ticked yet, so its next frame does.
  Frame();
  EXPECT_EQ(screen->timeText->text, "30");
}

}  // namespace
