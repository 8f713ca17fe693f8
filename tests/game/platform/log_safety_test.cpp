// log_safety_test.cpp: configuration values, tokens and player ids never reach the log
#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "game/platform/account_manager.h"
#include "game/platform/platform_config.h"
#include "game/platform/video_ad_manager.h"
#include "sdk/login/login_sdk.h"
#include "tests/game/platform/platform_fixture.h"

// Captures the log during sign-in and a rewarded video and searches it for values that must stay
// out. Both flows run to their end first, because the search would also succeed on a log where
// nothing had happened. The second test does the same for a stored player id, whose presence may
// be logged but not its value.
TEST_F(PlatformTest, ASignInAndAVideoLogNoConfigurationValueTokenOrPlayerId) {
  auto ads = game::LoadAdsSettings();
  ASSERT_TRUE(ads);
  const std::string clientId = game::LoadLoginClientId();
  ASSERT_FALSE(clientId.empty());

  mv::LogCapture log;
  sdk::login::LoginSdk::Default().UseScript(*sdk::login::ScriptNamed("interactive"));
  int started = 0, granted = 0;
  AccountManager::Instance()->Init([&started](bool) { ++started; });
  Frames(10);
  ASSERT_EQ(started, 1);
  VideoAdManager::Instance()->PlayRewardVideoAd([&granted](bool ok) { granted += ok; });
  Seconds(6);
  ASSERT_EQ(granted, 1);
  // The label is logged, which proves the capture saw the sign-in's id line.
  EXPECT_TRUE(log.Contains("====userId==="));

  for (const std::string& secret :
       {ads->sdk.mediaKey, ads->sdk.mediaId, ads->rewardVideoSpaceId, ads->sdk.clientId, clientId,
        std::string("scripted-open-id"), std::string("scripted-token")}) {
    // The message leaves the value out, so a failure does not print it either.
    EXPECT_FALSE(log.Contains(secret)) << "the log shows a value it must not";
  }
}

TEST_F(PlatformTest, AStoredPlayerIdIsMentionedButNotShown) {
  mv::Prefs().SetString("PlayerKELVAN", "kelvan-7731");
  mv::LogCapture log;
  AccountManager::Instance()->Init([](bool) {});
  EXPECT_TRUE(log.Contains("a stored player id is present"));
  EXPECT_FALSE(log.Contains("kelvan-7731"));
}
