// platform_config.h: the SDK configuration read from resources/config (values never logged)
#pragma once
#include <optional>
#include <string>

#include "sdk/ads/ad_sdk.h"

namespace game {

struct AdsSettings {
  sdk::ads::AdConfig sdk;          // media id, name, key, version, channel, client id, debug
  std::string rewardVideoSpaceId;  // the portrait rewarded-video space
  std::string rewardName;
  int rewardAmount = 1;
};

// "config/ads"; nullopt (one log line naming the file, never a value) when it is missing or bad.
std::optional<AdsSettings> LoadAdsSettings();
// The login client id of "config/login"; empty (logged) when it is missing.
std::string LoadLoginClientId();

}  // namespace game
