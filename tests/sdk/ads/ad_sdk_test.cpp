// ad_sdk_test.cpp: the advertising SDK stand-in: scripted outcomes, its event thread, dispose
#include "sdk/ads/ad_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

using namespace sdk::ads;

// Records every listener call and the thread it came on.
class Recorder : public RewardVideoLoadListener, public RewardVideoInteractionListener {
 public:
  void OnError(int code, const std::optional<std::string>& message) override {
    // A missing message is recorded as NULL, which keeps it apart from an empty one; the loaderror
    // row expects exactly that.
    Add("error " + std::to_string(code) + " " + message.value_or("NULL"));
  }
  void OnRewardVideoAdLoad() override { Add("loaded"); }
  void OnRewardVideoCached() override { Add("cached"); }
  void OnAdShow() override { Add("show"); }
  void OnAdClose() override { Add("close"); }
  void OnVideoComplete() override { Add("complete"); }
  void OnVideoError() override { Add("video-error"); }
  // The last two arguments are left out of the text, so a change in them does not show in the
  // expected strings.
  void OnRewardVerify(bool verified, int amount, const std::string& name, int, const std::string&) override {
    Add(std::string("reward ") + (verified ? "verified " : "unverified ") + std::to_string(amount) +
        " " + name);
  }
  void OnSkippedVideo() override { Add("skipped"); }

  // Joins the events recorded since the last call and empties the list, so a later check sees new
  // events alone. An empty string means nothing arrived.
  std::string Take() {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const auto& e : events_) all += (all.empty() ? "" : ", ") + e;
    events_.clear();
    return all;
  }
  // Take does not clear the thread ids, so this covers the recorder's whole life, load and show
  // alike. With nothing recorded it returns true, so check the events as well.
  bool AllOffThread(std::thread::id main) {
    std::lock_guard lock(mutex_);
    for (auto id : threads_) {
      if (id == main) return false;
    }
    return true;
  }

 private:
  // Runs on the SDK's event thread while the test thread may be in Take, hence the lock around
  // both lists.
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    threads_.push_back(std::this_thread::get_id());
  }

  std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

// The answers the game gives: no location, the rest allowed, nothing handed over.
class GamePrivacy : public PrivacyController {
 public:
  // Questions not overridden in this class, such as location, fall to the base class; the setup
  // test expects those answers to be no.
  bool CanUsePhoneState() const override { return true; }
  bool CanUseWifiState() const override { return true; }
  bool CanUseWriteExternal() const override { return true; }
  bool CanUseAndroidId() const override { return true; }
  bool CanUsePersonalRecommend() const override { return true; }
};

// The log check in the scripted outcomes test searches for pieces of these values, so a value
// changed here must be changed there too.
const AdConfig kConfig{.mediaId = "7770001", .mediaName = "Marivelle",
                       .mediaKey = "SecretMediaKey0123456789", .mediaVersion = "1",
                       .channel = "testchan", .clientId = "testclientid000001", .debug = true};
// The reward name and amount come back in the reward event, which is why the expected strings
// contain "1 获得体力".
const AdRequest kRequest{.spaceId = "7770002", .extra = "{}", .rewardName = "获得体力",
                         .rewardAmount = 1, .userId = "user-open-id"};

class AdSdkTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against an SDK that is not initialised.
  void SetUp() override { ASSERT_TRUE(sdk.Init(kConfig, std::make_shared<GamePrivacy>())); }

  // One frame of a deterministic host.
  void Frames(int count) {
    // Waiting after each step delivers that frame's events before time moves on. Sixty frames make
    // one second.
    for (int i = 0; i < count; ++i) {
      sdk.AdvanceTime(1.0 / 60);
      sdk.WaitIdle();
    }
  }

  // As a fixture member it outlives the ads and recorders that are local to a test body.
  AdSdk sdk;
};

TEST_F(AdSdkTest, ScriptedOutcomesRaiseTheirEventsInOrder) {
  // The load and show columns are the texts Take must return after LoadAd and after the full video
  // time. A failed load reports its code at once, and showing that ad afterwards gives just a
  // video error.
  struct Row {
    const char* outcome;
    const char* load;
    const char* show;
  };
  const Row rows[] = {
      {"grant", "loaded, cached", "show, complete, reward verified 1 获得体力, close"},
      {"grant-unverified", "loaded, cached", "show, complete, reward unverified 1 获得体力, close"},
      {"play", "loaded, cached", "show, complete, reward verified 1 获得体力, close"},
      {"close", "loaded, cached", "show, skipped, close"},
      {"fail", "loaded, cached", "video-error"},
      {"nofill", "error 20001 no ad to show", "video-error"},
      {"loaderror", "error 40003 NULL", "video-error"},
  };
  // One capture spans all the rows, so the search for secrets below covers failures as well as
  // played videos.
  mv::LogCapture log;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.outcome);
    auto outcome = OutcomeNamed(row.outcome);
    ASSERT_TRUE(outcome);
    // The script has to be in place before LoadAd, because nofill and loaderror already act on the
    // load.
    sdk.ScriptOutcomes({*outcome});
    auto recorder = std::make_shared<Recorder>();
    auto ad = sdk.CreateRewardVideoAd(kRequest);
    ad->LoadAd(recorder);
    // Listener calls come from another thread; without the wait, Take could run before they
    // arrive.
    sdk.WaitIdle();
    EXPECT_EQ(recorder->Take(), row.load);
    ad->ShowAd(recorder);
    // 299 frames stop 1/60 second short of the five-second video. Outcomes that play to the end
    // are still on screen; the skipped and failed ones are already gone.
    Frames(60 * 5 - 1);
    EXPECT_EQ(sdk.Screen().showing, std::string(row.show).starts_with("show, complete"));
    // Frame 300 completes the five seconds, and the remaining events arrive with it.
    Frames(1);
    EXPECT_EQ(recorder->Take(), row.show);
    EXPECT_FALSE(sdk.Screen().showing);
    EXPECT_TRUE(recorder->AllOffThread(std::this_thread::get_id()));
    ad->Dispose();
  }
  // An unknown name gives no outcome instead of a default one.
  EXPECT_FALSE(OutcomeNamed("jackpot"));
  for (const char* secret : {"7770001", "SecretMediaKey", "testclientid", "7770002", "user-open-id",
                             "testchan", "获得体力"}) {
    EXPECT_FALSE(log.Contains(secret)) << secret;
  }
}

TEST_F(AdSdkTest, CountdownAndCloseButton) {
  auto recorder = std::make_shared<Recorder>();
  auto ad = sdk.CreateRewardVideoAd(kRequest);
  ad->LoadAd(recorder);
  ad->ShowAd(recorder);
  Frames(60 * 2);
  EXPECT_TRUE(sdk.Screen().showing);
  // Two of five seconds are gone. The tolerance absorbs the rounding of 120 additions of 1.0 / 60.
  EXPECT_NEAR(sdk.Screen().secondsLeft, 3.0, 1e-6);
  // Closing before the end gives skipped and close, with no complete and no reward.
  sdk.PressClose();
  sdk.WaitIdle();
  EXPECT_EQ(recorder->Take(), "loaded, cached, show, skipped, close");
  // A played ad cannot be shown again.
  ad->ShowAd(recorder);
  sdk.WaitIdle();
  EXPECT_EQ(recorder->Take(), "video-error");
}

// A second show of the ad on screen hands the rest of its events to the new listener; a
// different ad cannot show while one is on screen.
TEST_F(AdSdkTest, OneVideoAtATime) {
  auto first = std::make_shared<Recorder>();
  auto second = std::make_shared<Recorder>();
  auto other = std::make_shared<Recorder>();
  sdk.ScriptOutcomes({Outcome::Grant});
  auto ad = sdk.CreateRewardVideoAd(kRequest);
  ad->LoadAd(first);
  ad->ShowAd(first);
  // The wait makes sure the show event has gone to the first listener before the second one takes
  // over.
  sdk.WaitIdle();
  ad->ShowAd(second);
  auto otherAd = sdk.CreateRewardVideoAd(kRequest);
  otherAd->LoadAd(other);
  // This show is refused without disturbing the running video, and its listener gets a single
  // video error.
  otherAd->ShowAd(other);
  Frames(60 * 5);
  EXPECT_EQ(first->Take(), "loaded, cached, show");
  EXPECT_EQ(second->Take(), "complete, reward verified 1 获得体力, close");
  EXPECT_EQ(other->Take(), "loaded, cached, video-error");
}

TEST(AdSdkSetupTest, UninitialisedOrIncompleteConfiguration) {
  AdSdk sdk;
  auto recorder = std::make_shared<Recorder>();
  // Creating an ad before Init succeeds; the error comes through the listener when the ad is
  // loaded.
  auto early = sdk.CreateRewardVideoAd(kRequest);
  early->LoadAd(recorder);
  sdk.WaitIdle();
  EXPECT_EQ(recorder->Take(), "error 40001 sdk not initialised");

  AdConfig noKey = kConfig;
  // An empty media key is enough for Init to refuse and leave the SDK uninitialised; the valid
  // call further down still works.
  noKey.mediaKey.clear();
  EXPECT_FALSE(sdk.Init(noKey, nullptr));
  EXPECT_FALSE(sdk.IsInitialised());

  sdk.RequestPermissionsIfNecessary();
  EXPECT_TRUE(sdk.Init(kConfig, std::make_shared<GamePrivacy>()));
  const PrivacyAnswers privacy = sdk.Privacy();
  EXPECT_FALSE(privacy.location);
  EXPECT_TRUE(privacy.phoneState && privacy.wifiState && privacy.writeExternal && privacy.androidId &&
              privacy.personalRecommend);
  EXPECT_FALSE(privacy.imeiGiven || privacy.oaidGiven || privacy.userRecordGiven);
  AdRequest noSpace = kRequest;
  noSpace.spaceId.clear();
  auto bad = sdk.CreateRewardVideoAd(noSpace);
  bad->LoadAd(recorder);
  sdk.WaitIdle();
  EXPECT_EQ(recorder->Take(), "error 40002 missing space id");
  const CallCounts calls = sdk.Calls();
  EXPECT_EQ(calls.permissions, 1);
  // The refused Init counts too, so the two calls give 2. The two creates are the early ad and the
  // one without a space id.
  EXPECT_EQ(calls.init, 2);
  EXPECT_EQ(calls.create, 2);
}

// Many events, one wait: all delivered, in order; a listener that waits does not deadlock.
TEST_F(AdSdkTest, WaitIdleReturnsOnceEverythingIsDelivered) {
  struct Waiter : Recorder {
    // Must be set before the first LoadAd, since the callback uses it from the event thread.
    AdSdk* sdk = nullptr;
    void OnRewardVideoAdLoad() override {
      sdk->WaitIdle();  // from the event thread: returns at once
      Recorder::OnRewardVideoAdLoad();
    }
  };
  auto waiter = std::make_shared<Waiter>();
  waiter->sdk = &sdk;
  std::vector<std::unique_ptr<RewardVideoAd>> ads;
  for (int i = 0; i < 100; ++i) {
    ads.push_back(sdk.CreateRewardVideoAd(kRequest));
    ads.back()->LoadAd(waiter);
  }
  sdk.WaitIdle();
  std::string expected;
  // Each ad's pair stays together in creation order; the 200 events are not interleaved between
  // ads.
  for (int i = 0; i < 100; ++i) expected += std::string(i ? ", " : "") + "loaded, cached";
  EXPECT_EQ(waiter->Take(), expected);
}

// After Dispose returns no listener runs and the SDK holds none: the listener may be freed.
TEST_F(AdSdkTest, DisposeWhilePendingCallsNothingAfterwards) {
  // Watches the recorder without owning it, so it expires as soon as the last owner lets go.
  std::weak_ptr<Recorder> watch;
  auto ad = sdk.CreateRewardVideoAd(kRequest);
  {
    // The block drops the test's own reference at its end, which leaves the SDK as the remaining
    // owner.
    auto recorder = std::make_shared<Recorder>();
    watch = recorder;
    ad->LoadAd(recorder);
    ad->ShowAd(recorder);
  }
  // There is no WaitIdle before Dispose, so events can still be pending when it is called.
  sdk.AdvanceTime(kVideoSeconds);  // every event of the video is now queued
  ad->Dispose();
  EXPECT_TRUE(watch.expired());
  sdk.WaitIdle();
  EXPECT_FALSE(sdk.Screen().showing);
  ad.reset();
  // Destroying an ad that was already disposed does not count as a second dispose.
  EXPECT_EQ(sdk.Calls().dispose, 1);
}

// Dispose from the main thread waits for a listener running on the event thread.
TEST_F(AdSdkTest, DisposeWaitsForARunningListener) {
  struct Gate : Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    // Both flags are read and written under the mutex above; finished is atomic because the
    // disposer thread reads it without that lock.
    bool entered = false, open = false;
    std::atomic<bool> finished{false};
    void OnAdShow() override {
      std::unique_lock lock(mutex);
      entered = true;
      changed.notify_all();
      // The wait releases the mutex, so the test can set open. The condition also covers a wake-up
      // that comes too early.
      changed.wait(lock, [&] { return open; });
      finished = true;
    }
  };
  auto gate = std::make_shared<Gate>();
  auto ad = sdk.CreateRewardVideoAd(kRequest);
  ad->LoadAd(gate);
  ad->ShowAd(gate);
  {
    std::unique_lock lock(gate->mutex);
    // Dispose must not start until the listener is really inside its callback, or there would be
    // nothing to wait for.
    gate->changed.wait(lock, [&] { return gate->entered; });
  }
  bool finishedWhenDisposed = false;
  // Dispose blocks until the gate opens, so it needs its own thread; called on this one it would
  // keep the code below from ever opening the gate.
  std::thread disposer([&] {
    ad->Dispose();
    finishedWhenDisposed = gate->finished;
  });
  {
    std::lock_guard lock(gate->mutex);
    gate->open = true;
    gate->changed.notify_all();
  }
  // Joining also makes the plain bool readable here, since the disposer wrote it before it ended.
  disposer.join();
  EXPECT_TRUE(finishedWhenDisposed);
}

// The game's pattern: reload (dispose) from inside the reward event; the close never arrives.
TEST_F(AdSdkTest, DisposeFromItsOwnListener) {
  struct Reloader : Recorder {
    // Not owned: the test keeps the ad alive and sets this before loading.
    RewardVideoAd* ad = nullptr;
    void OnRewardVerify(bool verified, int amount, const std::string& name, int code,
                        const std::string& message) override {
      Recorder::OnRewardVerify(verified, amount, name, code, message);
      // This runs on the event thread, so Dispose must not wait for the running listener here: it
      // would be waiting for itself.
      ad->Dispose();
    }
  };
  auto reloader = std::make_shared<Reloader>();
  auto ad = sdk.CreateRewardVideoAd(kRequest);
  reloader->ad = ad.get();
  sdk.ScriptOutcomes({Outcome::Grant});
  ad->LoadAd(reloader);
  ad->ShowAd(reloader);
  Frames(60 * 5);
  EXPECT_EQ(reloader->Take(), "loaded, cached, show, complete, reward verified 1 获得体力");
}

TEST_F(AdSdkTest, ResetDisposesEveryAdAndForgetsTheScript) {
  auto recorder = std::make_shared<Recorder>();
  auto ad = sdk.CreateRewardVideoAd(kRequest);
  // Fail is scripted so that the full video at the end proves the script was dropped by Reset.
  sdk.ScriptOutcomes({Outcome::Fail});
  ad->LoadAd(recorder);
  ad->ShowAd(recorder);
  sdk.Reset();
  sdk.WaitIdle();
  // How many events got through before Reset depends on timing, so they are thrown away unchecked.
  recorder->Take();
  ad->LoadAd(recorder);
  sdk.WaitIdle();
  // An ad that Reset disposed stays silent when loaded; not even an error arrives.
  EXPECT_EQ(recorder->Take(), "");
  EXPECT_FALSE(sdk.IsInitialised());

  // A null privacy controller is accepted here.
  ASSERT_TRUE(sdk.Init(kConfig, nullptr));
  auto fresh = sdk.CreateRewardVideoAd(kRequest);
  fresh->LoadAd(recorder);
  fresh->ShowAd(recorder);
  Frames(60 * 5);
  EXPECT_EQ(recorder->Take(), "loaded, cached, show, complete, reward verified 1 获得体力, close");
}

}  // namespace
