// video_ad_manager_test.cpp: the rewarded-video callback contract over the threaded advert stand-in
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/platform/sdk_panels.h"
#include "game/platform/video_ad_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/platform/platform_fixture.h"

using sdk::ads::AdSdk;
using sdk::ads::Outcome;

namespace {

// What one callback saw: its answers and the threads they came on.
struct Answers {
  std::vector<bool> values;
  std::vector<std::thread::id> threads;
  std::function<void(bool)> Callback() {
    // The callback keeps a pointer to this object, so the Answers must stay in place and outlive
    // any answer that can still arrive.
    return [this](bool v) {
      values.push_back(v);
      threads.push_back(std::this_thread::get_id());
    };
  }
};

}  // namespace

// One scripted outcome and what must follow from it. An empty expected list means the callback is
// never called, which differs from being called with false.
struct OutcomeCase {
  const char* name;
  Outcome outcome;
  std::vector<bool> expected;  // the answers of the callback
  int reloads;                 // ad objects created after the show
};

class VideoOutcomeTest : public PlatformTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(VideoOutcomeTest, TheSdkEventDecidesTheCallbackOnTheMainThread) {
  const OutcomeCase& c = GetParam();
  VideoAdManager* ads = StartAds();
  // StartAds() has already loaded an ad, so the script is set in time for the show that follows.
  AdSdk::Default().ScriptOutcomes({c.outcome});
  // Counted after the start-up load, so that the difference below holds only the ad objects made
  // because of this show.
  const int created = AdSdk::Default().Calls().create;
  Answers answers;
  ads->PlayRewardVideoAd(answers.Callback());
  // One second more than the five-second video, which leaves time for the closing events to reach
  // the main thread.
  Seconds(6);
  EXPECT_EQ(answers.values, c.expected);
  // For an outcome without an answer the list is empty and this loop checks nothing; the
  // comparison of values above covers that case.
  for (auto id : answers.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(AdSdk::Default().Calls().create - created, c.reloads);
  EXPECT_FALSE(AdSdk::Default().Screen().showing);
}

// Where both reward and close occur, the callback still gets a single true. An error answers false
// and makes no new ad object, while an early close answers nothing but still reloads once, from
// the close alone.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoOutcomeTest,
    ::testing::Values(
        // Reward and close both reload; the second load replaces the first one's ad object.
        OutcomeCase{"Grant", Outcome::Grant, {true}, 2},
        OutcomeCase{"Played", Outcome::Play, {true}, 2},
        OutcomeCase{"Unverified", Outcome::GrantUnverified, {true}, 2},
        OutcomeCase{"VideoError", Outcome::Fail, {false}, 0},
        OutcomeCase{"ClosedEarly", Outcome::Close, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, TheLoadEventsArriveOffTheMainThreadAndAreBroughtOver) {
  mv::LogCapture log;
  StartAds();
  EXPECT_TRUE(log.Contains("初始化完毕"));
  EXPECT_TRUE(log.Contains("rewarded video loaded (event off the main thread)"));
  // The request can be read here because StartAds() leaves a current ad behind.
  const auto& request = VideoAdManager::Instance()->CurrentAd()->Request();
  EXPECT_EQ(request.userId, "test-open-id");
  EXPECT_EQ(request.rewardName, "获得体力");
  EXPECT_EQ(request.rewardAmount, 1);
  EXPECT_EQ(request.extra, "{}");
  const auto privacy = AdSdk::Default().Privacy();
  EXPECT_FALSE(privacy.location);
  EXPECT_TRUE(privacy.phoneState && privacy.wifiState && privacy.writeExternal && privacy.androidId);
  EXPECT_TRUE(privacy.personalRecommend);
  EXPECT_FALSE(privacy.imeiGiven || privacy.oaidGiven || privacy.userRecordGiven);
}

TEST_F(PlatformTest, ARequestBeforeInitIsNeverAnsweredAndALaterOneIsAnsweredAlone) {
  Answers early, later;
  // Asked for before StartAds(), so there is no ad to show: the show count stays 0 and the
  // callback gets no answer.
  VideoAdManager::Instance()->PlayRewardVideoAd(early.Callback());
  Seconds(6);
  EXPECT_EQ(AdSdk::Default().Calls().show, 0);
  StartAds();
  VideoAdManager::Instance()->PlayRewardVideoAd(later.Callback());
  Seconds(6);
  // Checked only after the later video has granted, which shows that the early callback was not
  // kept and answered along with it.
  EXPECT_TRUE(early.values.empty());
  EXPECT_EQ(later.values, std::vector<bool>{true});
}

TEST_F(PlatformTest, ASecondRequestReplacesThePendingOne) {
  VideoAdManager* ads = StartAds();
  Answers first, second;
  ads->PlayRewardVideoAd(first.Callback());
  Frame();
  // Comes one frame after the first request, while that one is still unanswered. The single grant
  // then reaches only the callback given last.
  ads->PlayRewardVideoAd(second.Callback());
  Seconds(6);
  EXPECT_TRUE(first.values.empty());
  EXPECT_EQ(second.values, std::vector<bool>{true});
  EXPECT_EQ(AdSdk::Default().Calls().show, 2);  // the second only swapped the listener
}

TEST_F(PlatformTest, AClosedVideoLeavesItsCallbackPendingForNothing) {
  VideoAdManager* ads = StartAds();
  Answers closed;
  ads->PlayRewardVideoAd(closed.Callback());
  // Two frames are enough for the show to put its panel on the canvas.
  Frames(2);
  ASSERT_TRUE(AdSdk::Default().Screen().showing);
  // The video panel's close button, pressed early.
  auto* panel = canvas->GetComponentInChildren<AdVideoPanel>();
  ASSERT_NE(panel, nullptr);
  // The panel has to be the canvas's last child, so that no other child comes after it.
  EXPECT_EQ(canvas->children().back(), panel->gameObject());
  panel->closeBtn->Click();
  // Waits past the full length of the video, so a reward wrongly left running after the close
  // would have arrived by now.
  Seconds(6);
  EXPECT_TRUE(closed.values.empty());
  EXPECT_EQ(canvas->GetComponentInChildren<AdVideoPanel>(), nullptr);
  // The close reloaded: the next video plays and grants.
  Answers next;
  ads->PlayRewardVideoAd(next.Callback());
  Seconds(6);
  EXPECT_EQ(next.values, std::vector<bool>{true});
}

TEST_F(PlatformTest, TheBackKeyClosesTheVideoPanelUnwatched) {
  VideoAdManager* ads = StartAds();
  Answers closed;
  ads->PlayRewardVideoAd(closed.Callback());
  Frames(2);
  ASSERT_NE(canvas->GetComponentInChildren<AdVideoPanel>(), nullptr);
  // The back key must act like the panel's own close button: the panel goes and the callback stays
  // silent.
  EXPECT_TRUE(mv::PressBackKey(scene));
  Seconds(6);
  EXPECT_TRUE(closed.values.empty()) << "closed before the end: no reward";
  EXPECT_EQ(canvas->GetComponentInChildren<AdVideoPanel>(), nullptr);
}

TEST_F(PlatformTest, TheVideoPanelCountsDownWholeSeconds) {
  VideoAdManager* ads = StartAds();
  ads->PlayRewardVideoAd([](bool) {});
  Frames(2);
  auto* panel = canvas->GetComponentInChildren<AdVideoPanel>();
  ASSERT_NE(panel, nullptr);
  // The seconds left are rounded up: just under 5 after two frames shows 5, and about 3.5 after
  // another 1.5 seconds shows 4.
  EXPECT_EQ(panel->countdownText->text, "广告 5");
  Seconds(1.5);
  EXPECT_EQ(panel->countdownText->text, "广告 4");
}

TEST_F(PlatformTest, ALateAnswerFindsItsOwnerGone) {
  VideoAdManager* ads = StartAds();
  mv::GameObject* screen = scene.CreateObject("Screen", canvas);
  // A Ref turns false once its object is destroyed, so the callback can test it; a plain pointer
  // would give no sign of that.
  mv::Ref<mv::GameObject> owner = screen;
  int answered = 0, foundOwner = 0;
  ads->PlayRewardVideoAd([owner, &answered, &foundOwner](bool) {
    ++answered;
    if (owner) ++foundOwner;
  });
  Frame();
  // The owner goes while the video is still pending. The answer must come all the same, once, and
  // find the Ref empty.
  mv::GameObject::Destroy(screen);
  Seconds(6);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(foundOwner, 0);
}

TEST_F(PlatformTest, EventsForADestroyedFacadeAreDropped) {
  VideoAdManager* ads = StartAds();
  int answered = 0;
  ads->PlayRewardVideoAd([&answered](bool) { ++answered; });
  Frame();
  // Here the manager itself goes, not the asker, so nobody is left to pass the answer on and the
  // count stays 0.
  mv::GameObject::Destroy(ads->gameObject());
  Seconds(6);
  EXPECT_EQ(answered, 0);
  EXPECT_FALSE(AdSdk::Default().Screen().showing);  // its ad object was disposed with it
}

// Deviation kept on purpose: a failed load is shown once (false), then loaded afresh.
TEST_F(PlatformTest, AfterANoFillTheNextRequestIsRefusedAndStartsALoad) {
  mv::LogCapture log;
  // Scripted before StartAds(), unlike the outcomes of a show, because this one has to strike the
  // first load.
  AdSdk::Default().ScriptOutcomes({Outcome::NoFill});
  VideoAdManager* ads = StartAds();
  EXPECT_TRUE(log.Contains("加载激励视频错误! 错误 code: 20001 message: no ad to show"));
  const int created = AdSdk::Default().Calls().create;
  const int shown = AdSdk::Default().Calls().show;
  Answers failed, next;
  // False means that no video was started. The callback is dropped with the refusal, but a new
  // load begins, which the create count shows.
  EXPECT_FALSE(ads->PlayRewardVideoAd(failed.Callback()));
  Frames(3);
  EXPECT_TRUE(failed.values.empty()) << "nothing was shown, so nothing is answered";
  EXPECT_EQ(AdSdk::Default().Calls().show, shown);
  EXPECT_EQ(AdSdk::Default().Calls().create - created, 1);
  // The stand-in keeps its no-fill until a video is shown, so the new load fails as well and
  // the next request is refused too; each refusal tries a load again.
  EXPECT_FALSE(ads->PlayRewardVideoAd(next.Callback()));
  Frames(3);
  EXPECT_EQ(AdSdk::Default().Calls().create - created, 2);
  EXPECT_TRUE(next.values.empty());
}

TEST_F(PlatformTest, ALoadErrorWithoutAMessageLogsNull) {
  mv::LogCapture log;
  AdSdk::Default().ScriptOutcomes({Outcome::LoadError});
  StartAds();
  EXPECT_TRUE(log.Contains("加载激励视频错误! 错误 code: 40003 message: NULL"));
}

TEST_F(PlatformTest, AFailedInitStopsWithALogLineInsteadOfWaitingForever) {
  // A configuration the advertising SDK cannot start with.
  const auto original = mv::resources::Root();
  const auto root = std::filesystem::temp_directory_path() / "marivelle-platform-bad-config";
  // The settings go into a directory of their own under the system's temporary one, so the usual
  // resource root is not touched.
  std::filesystem::create_directories(root / "config");
  std::ofstream(root / "config" / "ads.json") << R"({"mediaId": "1234567", "mediaKey": ""})";
  mv::resources::SetRoot(root);
  mv::LogCapture log;
  // The failure is expected here, so its log lines are kept off the error stream; the capture is
  // what the checks read.
  mv::SetLogToStderr(false);
  VideoAdManager* ads = VideoAdManager::Instance();
  ads->Init();
  // Asked for straight after Init(), before any frame has run, so this load has to cope with a
  // start that then fails.
  ads->LoadRewardVideoAd();
  Frames(3);
  Answers dropped;
  ads->PlayRewardVideoAd(dropped.Callback());
  Seconds(1);
  mv::SetLogToStderr(true);
  // The global root and log output are put back before the checks, so later tests find them as
  // they were whatever the checks say.
  mv::resources::SetRoot(original);
  std::filesystem::remove_all(root);
  // No coroutine may be left over: one still waiting for the start to finish would run for as long
  // as the game does.
  EXPECT_EQ(mv::RunningCoroutineCount(), 0);
  // Neither the load nor the play request above got as far as making an ad object.
  EXPECT_EQ(AdSdk::Default().Calls().create, 0);
  EXPECT_FALSE(log.Contains("初始化完毕"));
  EXPECT_TRUE(log.Contains("videos stay off"));
  EXPECT_TRUE(dropped.values.empty());
}
