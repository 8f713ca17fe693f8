// video_ad_manager.h: the game's façade over the advertising SDK's rewarded videos
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/object.h"
#include "sdk/ads/ad_sdk.h"

namespace mv {
class Coroutine;
struct CoroutineId;
}  // namespace mv

// The privacy answers handed to the SDK: no location, phone and Wi-Fi state, external storage
// and the Android id may be used, personal recommendation on, no IMEI, OAID or user record.
class FormalCustomControllerWrapper : public sdk::ads::PrivacyController {
 public:
  bool CanUseLocation() const override { return false; }
  std::optional<sdk::ads::Location> GetLocation() const override { return std::nullopt; }
  bool CanUsePhoneState() const override { return true; }
  std::string GetDevImei() const override { return ""; }
  bool CanUseWifiState() const override { return true; }
  bool CanUseWriteExternal() const override { return true; }
  bool CanUseAndroidId() const override { return true; }
  std::optional<std::string> GetDevOaid() const override { return std::nullopt; }
  bool CanUsePersonalRecommend() const override { return true; }
  std::optional<std::string> GetCustomUserRecord() const override { return std::nullopt; }
};

class VideoAdManager : public mv::Component {
 public:
  // The one instance; made on first use as a scene object named "VideoAdManager".
  static VideoAdManager* Instance();
  // Configures the SDK and keeps one rewarded video loaded (called after sign-in).
  void Init();
  // Told when a play request finds no video to show.
  static constexpr const char* NO_VIDEO_TEXT = "现在没有可以观看的视频，请稍后再试";

  // Plays the loaded video: callBack(true) when the reward is granted, callBack(false) when
  // the video fails, unwatched() when the player closes it before the reward. A new request
  // replaces a pending one. Returns at once. When no video can be shown (the SDK is not
  // initialised, nothing was requested, or the last load failed) the player is told so, the
  // request changes nothing, and the result is false.
  bool PlayRewardVideoAd(std::function<void(bool)> callBack, std::function<void()> unwatched = nullptr);
  // Whether a play request now would show a video (for requests the player did not ask for).
  bool CanPlay() const;
  // (Re)loads the rewarded video as a timed sequence; returns at once.
  void LoadRewardVideoAd();

  // The thread that created the façade; only for log lines.
  static inline std::thread::id mainThreadId;
  // The callback of the last play request, until the SDK decides it.
  static inline std::function<void(bool)> rewVideoCallBack;
  // Its companion for a video closed before the reward.
  static inline std::function<void()> rewVideoUnwatched;

  // --- the SDK's events, already on the main thread (the listeners bring them here)
  void OnLoadError(int code, const std::optional<std::string>& message);
  void OnLoaded(bool onMainThread);
  void OnCached(bool onMainThread);
  void OnRewardVerify();
  void OnVideoError();
  void OnAdClose();

  // True while a rewarded video is on screen (the game goes on running beneath it).
  static bool VideoOnScreen() { return sdk::ads::AdSdk::Default().Screen().showing; }

  // The current ad object, or null.
  sdk::ads::RewardVideoAd* CurrentAd() const { return rewardVideoAd.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Init's configuration step; false (logged) when the SDK could not be initialised.
  bool InitSdk();
  mv::Coroutine LoadRoutine();

  std::unique_ptr<sdk::ads::RewardVideoAd> rewardVideoAd;
  std::optional<std::string> spaceId_, rewardName_;
  int rewardAmount_ = 1;
  // Set when a play request found its video not loaded: the video error it brings reloads.
  bool reloadAfterError_ = false;
  // Set by a load error until the next load starts: there is no video to show.
  bool loadFailed_ = false;
};
