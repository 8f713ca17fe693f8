// video_ad_manager.cpp: rewarded videos: configure the SDK, keep one video loaded, play on request
//
// The SDK raises every listener call on its own worker thread. The listeners only post the
// event to the main thread; everything that touches the façade or a callback runs there.
#include "game/platform/video_ad_manager.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/time/coroutine.h"
#include "game/platform/account_manager.h"
#include "game/platform/platform_config.h"
#include "game/shell/ui_manager.h"

MV_COMPONENT(VideoAdManager, Component) {
  MV_METHOD(Init);
  MV_METHOD(LoadRewardVideoAd);
}

namespace {

VideoAdManager* g_video = nullptr;

bool OnMainThread() { return std::this_thread::get_id() == VideoAdManager::mainThreadId; }

// Runs `event` on the façade on the main thread; dropped when the façade is gone by then.
template <class Event>
void ToMainThread(const mv::Ref<VideoAdManager>& owner, Event event) {
  mv::PostToMainThread([owner, event = std::move(event)] {
    if (VideoAdManager* m = owner.get()) event(*m);
  });
}

}  // namespace

class RewardVideoAdLoadListener : public sdk::ads::RewardVideoLoadListener {
 public:
  explicit RewardVideoAdLoadListener(mv::Ref<VideoAdManager> owner) : owner_(std::move(owner)) {}
  void OnError(int code, const std::optional<std::string>& message) override {
    ToMainThread(owner_, [code, message](VideoAdManager& m) { m.OnLoadError(code, message); });
  }
  void OnRewardVideoAdLoad() override {
    const bool main = OnMainThread();
    ToMainThread(owner_, [main](VideoAdManager& m) { m.OnLoaded(main); });
  }
  void OnRewardVideoCached() override {
    const bool main = OnMainThread();
    ToMainThread(owner_, [main](VideoAdManager& m) { m.OnCached(main); });
  }

 private:
  mv::Ref<VideoAdManager> owner_;
};

class RewardVideoInteractionListener : public sdk::ads::RewardVideoInteractionListener {
 public:
  explicit RewardVideoInteractionListener(mv::Ref<VideoAdManager> owner) : owner_(std::move(owner)) {}
  // Neither the verification flag nor the reward carried by the event is examined.
  void OnRewardVerify(bool, int, const std::string&, int, const std::string&) override {
    ToMainThread(owner_, [](VideoAdManager& m) { m.OnRewardVerify(); });
  }
  void OnVideoError() override {
    ToMainThread(owner_, [](VideoAdManager& m) { m.OnVideoError(); });
  }
  void OnAdClose() override {
    ToMainThread(owner_, [](VideoAdManager& m) { m.OnAdClose(); });
  }

 private:
  mv::Ref<VideoAdManager> owner_;
};

VideoAdManager* VideoAdManager::Instance() {
  if (!g_video) g_video = mv::Scene::Current().CreateObject("VideoAdManager")->AddComponent<VideoAdManager>();
  return g_video;
}

void VideoAdManager::Awake() { mainThreadId = std::this_thread::get_id(); }

void VideoAdManager::Init() {
  if (!InitSdk()) return;
  mv::LogInfo("初始化完毕");
  LoadRewardVideoAd();
}

bool VideoAdManager::InitSdk() {
  auto& sdk = sdk::ads::AdSdk::Default();
  sdk.RequestPermissionsIfNecessary();
  auto settings = game::LoadAdsSettings();
  if (!settings) {
    mv::LogError("rewarded videos: no advertising configuration; videos stay off");
    return false;
  }
  spaceId_ = settings->rewardVideoSpaceId;
  rewardName_ = settings->rewardName;
  rewardAmount_ = settings->rewardAmount;
  // Without this stop a failed Init would start a load that calls Init again, for ever.
  if (!sdk.Init(settings->sdk, std::make_shared<FormalCustomControllerWrapper>())) {
    mv::LogError("rewarded videos: the advertising SDK did not initialise; videos stay off");
    return false;
  }
  return true;
}

void VideoAdManager::LoadRewardVideoAd() { mv::StartCoroutine(this, LoadRoutine()); }

mv::Coroutine VideoAdManager::LoadRoutine() {
  auto& sdk = sdk::ads::AdSdk::Default();
  if (!sdk.IsInitialised()) {
    mv::LogInfo("rewarded videos: the SDK is not initialised yet; initialising");
    if (!InitSdk()) co_return;  // a failed Init would otherwise be waited for frame after frame
    while (!sdk.IsInitialised()) co_await mv::NextFrame{};
    mv::LogInfo("rewarded videos: the SDK is initialised");
  }
  if (rewardVideoAd) {
    rewardVideoAd->Dispose();
    rewardVideoAd.reset();
  }
  sdk::ads::AdRequest request;
  request.spaceId = spaceId_.value_or("");
  request.extra = "{}";
  request.rewardName = rewardName_.value_or("获得体力");
  request.rewardAmount = rewardAmount_;
  request.userId = AccountManager::Instance()->userId;
  loadFailed_ = false;
  rewardVideoAd = sdk.CreateRewardVideoAd(request);
  rewardVideoAd->LoadAd(std::make_shared<RewardVideoAdLoadListener>(this));
}

bool VideoAdManager::CanPlay() const {
  return sdk::ads::AdSdk::Default().IsInitialised() && rewardVideoAd && !loadFailed_;
}

bool VideoAdManager::PlayRewardVideoAd(std::function<void(bool)> callBack, std::function<void()> unwatched) {
  auto& sdk = sdk::ads::AdSdk::Default();
  if (!CanPlay()) {
    mv::LogInfo(std::string("rewarded videos: play request dropped, ") +
                (!sdk.IsInitialised() ? "the SDK is not initialised"
                 : !rewardVideoAd     ? "no video has been requested"
                                      : "the last load failed"));
    if (UIManager::Instance) UIManager::Instance->ShowError(NO_VIDEO_TEXT);
    // A failed load is tried again, so a later request may find a video.
    if (rewardVideoAd && loadFailed_) LoadRewardVideoAd();
    return false;
  }
  rewVideoCallBack = std::move(callBack);
  rewVideoUnwatched = std::move(unwatched);
  // Shown whether or not the load has finished; a video that is not loaded fails and is
  // then loaded afresh, so one load error does not leave adverts dead for the whole run.
  reloadAfterError_ = !rewardVideoAd->IsLoaded() && !sdk.Screen().showing;
  rewardVideoAd->ShowAd(std::make_shared<RewardVideoInteractionListener>(this));
  return true;
}

void VideoAdManager::OnLoadError(int code, const std::optional<std::string>& message) {
  loadFailed_ = true;
  mv::LogWarning("加载激励视频错误! 错误 code: " + std::to_string(code) +
                 " message: " + message.value_or("NULL"));
}

void VideoAdManager::OnLoaded(bool onMainThread) {
  mv::LogInfo(std::string("rewarded video loaded (event ") + (onMainThread ? "on" : "off") +
              " the main thread)");
}

void VideoAdManager::OnCached(bool onMainThread) {
  mv::LogInfo(std::string("rewarded video cached (event ") + (onMainThread ? "on" : "off") +
              " the main thread)");
}

void VideoAdManager::OnRewardVerify() {
  rewVideoUnwatched = nullptr;
  if (auto callBack = std::exchange(rewVideoCallBack, nullptr)) callBack(true);
  LoadRewardVideoAd();
}

void VideoAdManager::OnVideoError() {
  rewVideoUnwatched = nullptr;
  if (auto callBack = std::exchange(rewVideoCallBack, nullptr)) callBack(false);
  if (std::exchange(reloadAfterError_, false)) LoadRewardVideoAd();
}

void VideoAdManager::OnAdClose() {
  // Closed with no reward and no error: the player left the video before its end.
  rewVideoCallBack = nullptr;
  if (auto unwatched = std::exchange(rewVideoUnwatched, nullptr)) unwatched();
  LoadRewardVideoAd();
}

void VideoAdManager::OnDestroy() {
  if (rewardVideoAd) rewardVideoAd->Dispose();
  rewardVideoAd.reset();
  rewVideoCallBack = nullptr;
  rewVideoUnwatched = nullptr;
  if (g_video == this) g_video = nullptr;
}
