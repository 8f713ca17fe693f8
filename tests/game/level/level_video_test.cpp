// level_video_test.cpp: the level countdown around the hint and skip videos, without videos, and while the player is away
#include "engine/backends/headless/headless_platform.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/help_ui.h"
#include "game/level/level_ui.h"
#include "game/platform/video_ad_manager.h"
#include "game/shell/ui_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

using sdk::ads::AdSdk;
using sdk::ads::Outcome;

// Checks that videos and absence cost the player no level time and that each video outcome leads
// to the right state. Outcomes are scripted on the shared AdSdk before the video is requested,
// then a button is clicked and WatchVideo lets the video finish. The remaining seconds are read at
// a known moment and compared after whole-second boundaries: an equal value means held, and two
// less means running again.
class LevelVideoTest : public LevelTest {
 protected:
  // A missing toast or label gives an empty text, so a comparison fails with a readable message
  // instead of reaching through null.
  std::string Toast() {
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    auto* label = toast ? toast->GetComponentInChildren<mv::Label>(true) : nullptr;
    return label ? label->text : "";
  }
};

TEST_F(LevelVideoTest, SkipWithFiveSecondsLeftHoldsTheCountdownAndGrantsTheNextLevel) {
  mv::Prefs().SetInt("PassLeveKey11", 2);
  LevelUI* screen = Start(Shipped(2));
  ASSERT_NE(screen, nullptr);
  while (screen->curTime > 5) Frame();
  screen->NextButton->Click();
  Frames(2);
  int left = screen->curTime;
  // At most 5 seconds are left and the video lasts 5, so without the hold the level would run out
  // and the fail screen would open before the answer came.
  Boundaries(3);  // the video plays for 5 s
  EXPECT_EQ(screen->curTime, left);
  WatchVideo();
  ASSERT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(screen->curLevel->GetId(), 3);
  EXPECT_EQ(PassCount(), 3);
}

TEST_F(LevelVideoTest, TheCountdownGoesOnAfterASkipVideoOnEveryOutcome) {
  for (Outcome outcome : {Outcome::Close, Outcome::Fail}) {
    mv::Prefs().SetInt("PassLeveKey11", 2);
    // The second round starts in the game that is already running, so progress and the scripted
    // outcome are set anew for each outcome.
    LevelUI* screen = Start(Shipped(2));
    ASSERT_NE(screen, nullptr);
    AdSdk::Default().ScriptOutcomes({outcome});
    screen->NextButton->Click();
    WatchVideo();
    int left = screen->curTime;
    Boundaries(2);
    // The seconds were read after the video ended, so exactly two ticks for two boundaries shows a
    // countdown that is neither stuck nor catching up.
    EXPECT_EQ(screen->curTime, left - 2) << static_cast<int>(outcome);
    EXPECT_EQ(screen->curLevel->GetId(), 2);
  }
}

TEST_F(LevelVideoTest, AHintVideoClosedEarlyResumesTheCountdownAndSaysWhy) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  AdSdk::Default().ScriptOutcomes({Outcome::Close});
  screen->HintButton->Click();
  WatchVideo();
  // Closing the video early earns no hint, whereas a failed video does show it, so the player is
  // told the reason in a toast.
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_TRUE(screen->isRun);
  EXPECT_EQ(Toast(), LevelUI::HINT_NEEDS_VIDEO_TEXT);
  int left = screen->curTime;
  Boundaries(2);
  EXPECT_EQ(screen->curTime, left - 2);
  // A second try that is watched to the end shows the hint.
  Frames(70);  // the toast goes
  // The script held a single outcome, used up by the first video, so this one runs to its normal
  // end.
  screen->HintButton->Click();
  WatchVideo();
  EXPECT_TRUE(screen->helpUi->gameObject()->activeSelf());
}

struct NoVideoCase {
  const char* why;
  bool hint;  // else the skip button
};
class NoVideoTest : public LevelVideoTest, public ::testing::WithParamInterface<NoVideoCase> {};

// With no video to show, the button answers with a toast in the same click. The countdown, the
// level object and the help panel must stay as they were.
TEST_P(NoVideoTest, AVideoButtonSaysSoAndChangesNothingElse) {
  const NoVideoCase& c = GetParam();
  std::string why = c.why;
  // The empty answer is scripted before Start, so it is in place from launch. The reset comes
  // after Start, so that the launch cannot initialise the SDK again behind it.
  if (why == "no fill") AdSdk::Default().ScriptOutcomes({Outcome::NoFill});
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  if (why == "not initialised") AdSdk::Default().Reset();  // not signed in: Init never ran
  Frames(3);
  // Taken just before the click, so an equal count afterwards proves that the button did not try
  // to show a video.
  int shown = AdSdk::Default().Calls().show;
  mv::Ref<mv::GameObject> level = screen->curLevelObj;
  (c.hint ? screen->HintButton : screen->NextButton)->Click();
  EXPECT_EQ(Toast(), VideoAdManager::NO_VIDEO_TEXT);
  EXPECT_TRUE(screen->isRun);
  int left = screen->curTime;
  Boundaries(2);
  EXPECT_EQ(screen->curTime, left - 2);
  EXPECT_EQ(AdSdk::Default().Calls().show, shown);
  EXPECT_FALSE(screen->helpUi->gameObject()->activeSelf());
  EXPECT_EQ(screen->curLevelObj.get(), level.get());
}

// Both reasons are paired with both buttons, since hint and skip have to refuse in the same way.
INSTANTIATE_TEST_SUITE_P(Cases, NoVideoTest,
                         ::testing::Values(NoVideoCase{"not initialised", true}, NoVideoCase{"not initialised", false},
                                           NoVideoCase{"no fill", true}, NoVideoCase{"no fill", false}),
                         mv::test::CaseName{});

TEST_F(LevelVideoTest, TheCountdownStopsWhileTheWindowIsAway) {
  LevelUI* screen = Start(Record(4, 5));
  ASSERT_NE(screen, nullptr);
  int left = screen->curTime;
  platform->SetFocused(false);  // minimised, or another window in front
  Frames(600);
  EXPECT_EQ(screen->curTime, left);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  platform->SetFocused(true);
  Boundaries(2);
  // Two boundaries cost exactly two seconds, without the extra tick that follows PauseCountdown
  // and ResumeCountdown.
  EXPECT_EQ(screen->curTime, left - 2);
}

}  // namespace
