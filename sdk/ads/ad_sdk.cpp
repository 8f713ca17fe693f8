// ad_sdk.cpp: the advertising SDK stand-in: ad objects, the simulated video and its event thread
//
// Locks: an AdSdk::Core mutex guards the SDK and every ad's phase; an ad's own mutex guards its
// listeners and disposed flag. The core lock may be held while taking an ad lock, never the
// other way round, and no lock is held while a listener runs.
#include "sdk/ads/ad_sdk.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

#include "engine/core/log.h"
#include "sdk/common/event_thread.h"

namespace sdk::ads {

// Simulates a rewarded video service without real ads. LoadAd and ShowAd move an ad through its
// phases, guided by scripted outcomes, and AdvanceTime or PressClose ends the video on screen.
// Results never reach a listener directly: they are queued on the event thread, which looks up the
// listener at delivery time. Core is shared SDK state, while each ad's State is shared by its
// handle, the screen slot and queued events, so it can outlive the handle. Disposing an ad drops
// undelivered events and waits for a running one.
enum class Phase { Created, Loaded, LoadFailed, OnScreen, Played };

// The link to Core is weak because Core's screen slot holds a strong reference back; two strong
// ones would keep both alive. It also lets an ad outlive its AdSdk, after which loading and
// showing do nothing.
struct RewardVideoAd::State {
  std::weak_ptr<AdSdk::Core> core;
  AdRequest request;
  Phase phase = Phase::Created;  // under the core mutex

  std::mutex mutex;
  std::condition_variable idle;
  bool disposed = false;
  std::shared_ptr<RewardVideoLoadListener> loadListener;
  std::shared_ptr<RewardVideoInteractionListener> interactionListener;
  // True while a listener runs without the lock. deliveringOn names the thread, so a listener that
  // disposes its own ad doesn't wait for itself.
  bool delivering = false;
  std::thread::id deliveringOn;
};

using AdState = RewardVideoAd::State;

struct AdSdk::Core {
  mutable std::mutex mutex;
  bool initialised = false;
  bool debug = false;
  PrivacyAnswers privacy;
  std::shared_ptr<PrivacyController> controller;
  // Front is next. LoadAd only peeks at it and ShowAd consumes it, so one entry covers the load
  // and show of one ad.
  std::deque<Outcome> script;
  Outcome fallback = Outcome::Play;
  struct OnScreen {
    std::shared_ptr<AdState> ad;
    Outcome outcome = Outcome::Play;
    double elapsed = 0;
  };
  // Holds at most one video for the whole SDK, and keeps its ad's state alive meanwhile.
  std::optional<OnScreen> screen;
  // Weak, so the list doesn't keep ads alive; Reset uses it to find those still in use.
  std::vector<std::weak_ptr<AdState>> ads;
  CallCounts calls;
  sdk::EventThread events;  // declared last: stopped before the rest goes

  // Peeking makes a repeated load give the same result: with NoFill in front, every LoadAd fails
  // until a ShowAd takes the entry.
  Outcome NextOutcome() const { return script.empty() ? fallback : script.front(); }
  Outcome TakeOutcome() {
    if (script.empty()) return fallback;
    Outcome outcome = script.front();
    script.pop_front();
    return outcome;
  }

  // Under mutex. Queues one listener call for the event thread.
  template <class Listener, class Call>
  void Raise(const std::shared_ptr<AdState>& ad, const char* event, Call call) {
    if (debug) mv::LogInfo(std::string("[ads] ") + event);
    events.Post([ad, call = std::move(call)] {
      std::shared_ptr<Listener> listener;
      {
        // The listener is read at delivery, not when the event was queued, so one replaced in
        // between receives the call and a disposed ad receives nothing.
        std::lock_guard lock(ad->mutex);
        if (ad->disposed) return;
        if constexpr (std::is_same_v<Listener, RewardVideoLoadListener>) {
          listener = ad->loadListener;
        } else {
          listener = ad->interactionListener;
        }
        if (!listener) return;
        // Set under the same lock as the disposed check. DisposeState therefore either prevents
        // the call or sees it running and waits.
        ad->delivering = true;
        ad->deliveringOn = std::this_thread::get_id();
      }
      // Runs without locks, so the listener may call back into the SDK.
      call(*listener);
      listener.reset();  // a listener dropped by Dispose dies here, before Dispose returns
      std::lock_guard lock(ad->mutex);
      ad->delivering = false;
      ad->idle.notify_all();
    });
  }

  void RaiseLoad(const std::shared_ptr<AdState>& ad, const char* event,
                 std::function<void(RewardVideoLoadListener&)> call) {
    Raise<RewardVideoLoadListener>(ad, event, std::move(call));
  }
  void RaiseShow(const std::shared_ptr<AdState>& ad, const char* event,
                 std::function<void(RewardVideoInteractionListener&)> call) {
    Raise<RewardVideoInteractionListener>(ad, event, std::move(call));
  }

  // Under mutex: the video on screen ends, with or without its reward.
  void EndVideo(bool watched) {
    // Needs a video on screen. Ad and outcome are copied out first because the reset destroys the
    // slot that holds them.
    auto ad = screen->ad;
    const Outcome outcome = screen->outcome;
    screen.reset();
    ad->phase = Phase::Played;
    // A watched video raises complete, verify, close; a skipped one raises skipped, close.
    // GrantUnverified still completes, but its verify call carries false.
    if (watched) {
      RaiseShow(ad, "onVideoComplete", [](auto& l) { l.OnVideoComplete(); });
      const bool verified = outcome != Outcome::GrantUnverified;
      // Amount and name are captured by value, since the call runs later on the event thread.
      RaiseShow(ad, "onRewardVerify", [verified, amount = ad->request.rewardAmount,
                                       name = ad->request.rewardName](auto& l) {
        l.OnRewardVerify(verified, amount, name, 0, "");
      });
    } else {
      RaiseShow(ad, "onSkippedVideo", [](auto& l) { l.OnSkippedVideo(); });
    }
    RaiseShow(ad, "onAdClose", [](auto& l) { l.OnAdClose(); });
  }
};

namespace {

bool IsFailure(Outcome outcome) {
  return outcome == Outcome::Fail || outcome == Outcome::NoFill || outcome == Outcome::LoadError;
}

// Marks the ad disposed and waits out a listener call running on another thread.
void DisposeState(AdState& ad) {
  // Must be called without the core lock: the listener being waited for may itself need that lock,
  // and neither side could then go on.
  std::unique_lock lock(ad.mutex);
  ad.disposed = true;
  ad.loadListener.reset();
  ad.interactionListener.reset();
  // The wait releases the ad lock, which the event thread needs to clear delivering.
  ad.idle.wait(lock, [&] {
    return !ad.delivering || ad.deliveringOn == std::this_thread::get_id();
  });
}

}  // namespace

std::optional<Outcome> OutcomeNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Outcome>, 7> kNames = {{
      {"play", Outcome::Play},
      {"grant", Outcome::Grant},
      {"grant-unverified", Outcome::GrantUnverified},
      {"close", Outcome::Close},
      {"fail", Outcome::Fail},
      {"nofill", Outcome::NoFill},
      {"loaderror", Outcome::LoadError},
  }};
  // Matching is exact and case-sensitive; an unknown name gives nullopt.
  for (const auto& [text, outcome] : kNames) {
    if (text == name) return outcome;
  }
  return std::nullopt;
}

// --- RewardVideoAd

RewardVideoAd::RewardVideoAd(std::shared_ptr<State> state) : state_(std::move(state)) {}

RewardVideoAd::~RewardVideoAd() { Dispose(); }

void RewardVideoAd::LoadAd(std::shared_ptr<RewardVideoLoadListener> listener) {
  auto core = state_->core.lock();
  if (!core) return;
  std::lock_guard lock(core->mutex);
  // Counted before any check, so rejected calls show up in Calls() too.
  ++core->calls.load;
  {
    std::lock_guard adLock(state_->mutex);
    if (state_->disposed) return;
    // Stored before the checks below, so that their errors reach this listener.
    state_->loadListener = std::move(listener);
  }
  auto fail = [&](int code, std::optional<std::string> message) {
    // A failed reload must not reset an ad that is playing or has played, or it could be loaded
    // again.
    if (state_->phase != Phase::OnScreen && state_->phase != Phase::Played) {
      state_->phase = Phase::LoadFailed;
    }
    core->RaiseLoad(state_, "onError", [code, message](auto& l) { l.OnError(code, message); });
  };
  if (!core->initialised) return fail(kErrorNotInitialised, "sdk not initialised");
  if (state_->request.spaceId.empty()) return fail(kErrorInvalidRequest, "missing space id");
  if (state_->phase == Phase::OnScreen || state_->phase == Phase::Played) {
    return fail(kErrorInvalidRequest, "ad already shown");
  }
  // Only NoFill and LoadError fail here. Fail loads normally and shows its error in ShowAd.
  switch (core->NextOutcome()) {
    case Outcome::NoFill: return fail(kErrorNoFill, "no ad to show");
    case Outcome::LoadError: return fail(kErrorLoadFailed, std::nullopt);
    default: break;
  }
  // The phase changes before the events are queued, so a listener may show the ad from its load
  // callback.
  state_->phase = Phase::Loaded;
  core->RaiseLoad(state_, "onRewardVideoAdLoad", [](auto& l) { l.OnRewardVideoAdLoad(); });
  core->RaiseLoad(state_, "onRewardVideoCached", [](auto& l) { l.OnRewardVideoCached(); });
}

void RewardVideoAd::ShowAd(std::shared_ptr<RewardVideoInteractionListener> listener) {
  auto core = state_->core.lock();
  if (!core) return;
  std::lock_guard lock(core->mutex);
  ++core->calls.show;
  {
    std::lock_guard adLock(state_->mutex);
    if (state_->disposed) return;
    state_->interactionListener = std::move(listener);
  }
  // A second call during playback swaps the listener but raises nothing and takes no outcome.
  if (state_->phase == Phase::OnScreen) return;
  auto videoError = [&] { core->RaiseShow(state_, "onVideoError", [](auto& l) { l.OnVideoError(); }); };
  // One video at a time; the one on screen keeps its turn in the script.
  if (core->screen) return videoError();
  // Taken before the phase check, so showing an ad that isn't loaded uses up an entry as well. A
  // failure leaves the phase alone: with Fail, Play scripted, the first ShowAd reports an error
  // and a second on the same ad plays.
  const Outcome outcome = core->TakeOutcome();
  if (state_->phase != Phase::Loaded || IsFailure(outcome)) return videoError();
  state_->phase = Phase::OnScreen;
  core->screen = AdSdk::Core::OnScreen{state_, outcome, 0};
  core->RaiseShow(state_, "onAdShow", [](auto& l) { l.OnAdShow(); });
}

void RewardVideoAd::Dispose() {
  if (auto core = state_->core.lock()) {
    std::lock_guard lock(core->mutex);
    {
      std::lock_guard adLock(state_->mutex);
      // Counts only the first disposal, so an explicit Dispose followed by the destructor adds
      // one.
      if (!state_->disposed) ++core->calls.dispose;
    }
    // The video vanishes without a skip or close event.
    if (core->screen && core->screen->ad == state_) core->screen.reset();
    if (state_->phase == Phase::OnScreen) state_->phase = Phase::Played;
  }
  // Called after the core lock is released, because it may wait for a listener.
  DisposeState(*state_);
}

bool RewardVideoAd::IsLoaded() const {
  auto core = state_->core.lock();
  if (!core) return false;
  std::lock_guard lock(core->mutex);
  return state_->phase == Phase::Loaded;
}

const AdRequest& RewardVideoAd::Request() const { return state_->request; }

// --- AdSdk

AdSdk& AdSdk::Default() {
  // Never destroyed: its thread must not outlive the statics it logs through.
  static AdSdk* sdk = new AdSdk();
  return *sdk;
}

AdSdk::AdSdk() : core_(std::make_shared<Core>()) {}

// Once the core is gone, remaining ads find their weak link expired.
AdSdk::~AdSdk() { core_->events.Stop(); }

void AdSdk::RequestPermissionsIfNecessary() {
  // The desktop has nothing to ask the player for.
  std::lock_guard lock(core_->mutex);
  ++core_->calls.permissions;
}

bool AdSdk::Init(const AdConfig& config, std::shared_ptr<PrivacyController> privacy) {
  // Asked before locking: the host's answers may call back into the SDK.
  PrivacyAnswers answers;
  if (privacy) {
    answers.location = privacy->CanUseLocation();
    // Each value is requested only if its permission was granted, and only whether it was given is
    // recorded, not the value.
    answers.locationGiven = answers.location && privacy->GetLocation().has_value();
    answers.phoneState = privacy->CanUsePhoneState();
    answers.imeiGiven = answers.phoneState && !privacy->GetDevImei().empty();
    answers.wifiState = privacy->CanUseWifiState();
    answers.writeExternal = privacy->CanUseWriteExternal();
    answers.androidId = privacy->CanUseAndroidId();
    answers.oaidGiven = privacy->GetDevOaid().has_value();
    answers.personalRecommend = privacy->CanUsePersonalRecommend();
    answers.userRecordGiven = privacy->GetCustomUserRecord().has_value();
  }
  std::lock_guard lock(core_->mutex);
  ++core_->calls.init;
  // A rejected configuration leaves an earlier successful initialisation in force.
  if (config.mediaId.empty() || config.mediaKey.empty()) {
    mv::LogWarning("[ads] configuration lacks the media id or key; not initialised");
    return false;
  }
  core_->privacy = answers;
  core_->controller = std::move(privacy);
  core_->debug = config.debug;
  core_->initialised = true;
  if (core_->debug) mv::LogInfo("[ads] initialised, debug logging on");
  return true;
}

bool AdSdk::IsInitialised() const {
  std::lock_guard lock(core_->mutex);
  return core_->initialised;
}

// Works before Init; the missing initialisation is reported by LoadAd. Entries of destroyed ads
// are pruned here, which keeps the list from growing.
std::unique_ptr<RewardVideoAd> AdSdk::CreateRewardVideoAd(const AdRequest& request) {
  auto state = std::make_shared<AdState>();
  state->core = core_;
  state->request = request;
  std::lock_guard lock(core_->mutex);
  ++core_->calls.create;
  std::erase_if(core_->ads, [](const auto& ad) { return ad.expired(); });
  core_->ads.push_back(state);
  return std::unique_ptr<RewardVideoAd>(new RewardVideoAd(std::move(state)));
}

// Playback moves only through this call, and zero or negative steps are ignored.
void AdSdk::AdvanceTime(double seconds) {
  std::lock_guard lock(core_->mutex);
  if (!core_->screen || seconds <= 0) return;
  // EndVideo destroys what this reference points to, so it must not be used after either call
  // below.
  auto& screen = *core_->screen;
  screen.elapsed += seconds;
  // A frame-sized tolerance keeps 300 steps of 1/60 s at exactly 5 s.
  constexpr double kTolerance = 1e-9;
  // Tested first, so a scripted close stays unrewarded even when one large step passes the full
  // length.
  if (screen.outcome == Outcome::Close && screen.elapsed >= kScriptedCloseSeconds - kTolerance) {
    core_->EndVideo(false);
  } else if (screen.elapsed >= kVideoSeconds - kTolerance) {
    core_->EndVideo(true);
  }
}

// Ends the video unrewarded at any moment, whatever outcome was scripted.
void AdSdk::PressClose() {
  std::lock_guard lock(core_->mutex);
  if (core_->screen) core_->EndVideo(false);
}

VideoScreen AdSdk::Screen() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->screen) return {};
  // Clamped at zero, since the tolerance and uneven steps can put elapsed slightly off the full
  // length.
  return {true, std::max(0.0, kVideoSeconds - core_->screen->elapsed)};
}

// Takes no core lock, as the listeners being waited for may need it.
void AdSdk::WaitIdle() { core_->events.WaitIdle(); }

void AdSdk::ScriptOutcomes(const std::vector<Outcome>& outcomes) {
  std::lock_guard lock(core_->mutex);
  // Appends behind outcomes not yet used, and the fallback applies once all are taken.
  core_->script.insert(core_->script.end(), outcomes.begin(), outcomes.end());
}

void AdSdk::SetDefaultOutcome(Outcome outcome) {
  std::lock_guard lock(core_->mutex);
  core_->fallback = outcome;
}

PrivacyAnswers AdSdk::Privacy() const {
  std::lock_guard lock(core_->mutex);
  return core_->privacy;
}

CallCounts AdSdk::Calls() const {
  std::lock_guard lock(core_->mutex);
  return core_->calls;
}

void AdSdk::Reset() {
  // Strong references keep the states alive after the core lock is released, which must happen
  // before DisposeState may wait.
  std::vector<std::shared_ptr<AdState>> live;
  {
    std::lock_guard lock(core_->mutex);
    for (const auto& weak : core_->ads) {
      if (auto ad = weak.lock()) live.push_back(std::move(ad));
    }
    core_->ads.clear();
    core_->initialised = false;
    core_->debug = false;
    core_->privacy = {};
    core_->controller.reset();
    core_->script.clear();
    core_->fallback = Outcome::Play;
    core_->screen.reset();
    core_->calls = {};
  }
  for (const auto& ad : live) DisposeState(*ad);
  // Drops queued events last; with every listed ad disposed, one that slips through before this
  // finds no listener to call.
  core_->events.Discard();
}

}  // namespace sdk::ads
