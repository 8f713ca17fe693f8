// ad_sdk.h: stand-in for the advertising vendor SDK (rewarded videos with load and show listeners)
//
// Shaped like a vendor SDK: configure + initialise once, build a request, create a rewarded-video
// ad object from it, load it with a load listener, show it with an interaction listener, dispose
// it. Every listener call happens on the SDK's own event thread, never on the caller's;
// listeners must not throw.
//
// The "video" is simulated: a shown ad stays on screen for kVideoSeconds of game time, counted by
// the host through AdvanceTime, or until the player presses close (PressClose, from the host's
// panel, which draws from Screen()). Outcomes can be scripted per shown video; unscripted videos
// play out and grant the reward unless closed early.
//
// Configuration values (media id, media key, client id, space ids, reward name) and user ids are
// never written to the log.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ads {

inline constexpr double kVideoSeconds = 5.0;
// A scripted early close happens this long after the video appears.
inline constexpr double kScriptedCloseSeconds = 1.0;

// Error codes raised through RewardVideoLoadListener::OnError.
inline constexpr int kErrorNotInitialised = 40001;
inline constexpr int kErrorInvalidRequest = 40002;
inline constexpr int kErrorLoadFailed = 40003;  // raised without a message
inline constexpr int kErrorNoFill = 20001;

struct AdConfig {
  std::string mediaId;
  std::string mediaName;
  std::string mediaKey;
  std::string mediaVersion;
  std::string channel;
  std::string clientId;
  bool debug = false;  // the SDK logs its events (never its configuration)
};

struct Location {
  double latitude = 0;
  double longitude = 0;
};

// The privacy answers the SDK asks for during Init; the host derives from it.
class PrivacyController {
 public:
  virtual ~PrivacyController() = default;
  virtual bool CanUseLocation() const { return false; }
  virtual std::optional<Location> GetLocation() const { return std::nullopt; }
  virtual bool CanUsePhoneState() const { return false; }
  virtual std::string GetDevImei() const { return {}; }
  virtual bool CanUseWifiState() const { return false; }
  virtual bool CanUseWriteExternal() const { return false; }
  virtual bool CanUseAndroidId() const { return false; }
  virtual std::optional<std::string> GetDevOaid() const { return std::nullopt; }
  virtual bool CanUsePersonalRecommend() const { return false; }
  virtual std::optional<std::string> GetCustomUserRecord() const { return std::nullopt; }
};

// What the SDK read from the PrivacyController at Init.
struct PrivacyAnswers {
  bool location = false;
  bool phoneState = false;
  bool wifiState = false;
  bool writeExternal = false;
  bool androidId = false;
  bool personalRecommend = false;
  bool imeiGiven = false;
  bool oaidGiven = false;
  bool userRecordGiven = false;
  bool locationGiven = false;
};

struct AdRequest {
  std::string spaceId;
  std::string extra = "{}";
  std::string rewardName;
  int rewardAmount = 1;
  std::string userId;
};

class RewardVideoLoadListener {
 public:
  virtual ~RewardVideoLoadListener() = default;
  // message is nullopt when the SDK gives none.
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
  virtual void OnRewardVideoAdLoad() = 0;
  virtual void OnRewardVideoCached() = 0;
};

class RewardVideoInteractionListener {
 public:
  virtual ~RewardVideoInteractionListener() = default;
  virtual void OnAdShow() {}
  virtual void OnAdVideoBarClick() {}
  virtual void OnAdClose() {}
  virtual void OnVideoComplete() {}
  virtual void OnVideoError() {}
  virtual void OnRewardVerify(bool verified, int amount, const std::string& name, int errorCode,
                              const std::string& errorMessage) {
    (void)verified, (void)amount, (void)name, (void)errorCode, (void)errorMessage;
  }
  virtual void OnSkippedVideo() {}
};

// Scripted outcome of one shown video.
enum class Outcome {
  Play,            // unscripted: on screen for kVideoSeconds, reward unless closed early
  Grant,           // shown, completes, reward verified, closed
  GrantUnverified, // as Grant, but the reward event says "not verified"
  Close,           // shown, the player closes after kScriptedCloseSeconds: skipped, closed
  Fail,            // the video fails to play: video error
  NoFill,          // loads made while it is next fail with kErrorNoFill; its show fails
  LoadError,       // loads made while it is next fail with kErrorLoadFailed; its show fails
};
// "play", "grant", "grant-unverified", "close", "fail", "nofill", "loaderror".
std::optional<Outcome> OutcomeNamed(std::string_view name);

// What the host's video panel draws.
struct VideoScreen {
  bool showing = false;
  double secondsLeft = 0;
};

// How often each operation was asked for since the last Reset.
struct CallCounts {
  int permissions = 0;
  int init = 0;
  int create = 0;
  int load = 0;
  int show = 0;
  int dispose = 0;
};

class AdSdk;

// A rewarded-video ad object. Destroying it disposes it.
class RewardVideoAd {
 public:
  ~RewardVideoAd();
  RewardVideoAd(const RewardVideoAd&) = delete;
  RewardVideoAd& operator=(const RewardVideoAd&) = delete;

  // Loads with the given listener (replacing any earlier one); events follow on the SDK thread.
  void LoadAd(std::shared_ptr<RewardVideoLoadListener> listener);
  // Shows the ad with the given listener, replacing any earlier one; showing it again while it
  // is on screen only swaps the listener. Fails with OnVideoError when not loaded, already
  // played, or when another video is on screen.
  void ShowAd(std::shared_ptr<RewardVideoInteractionListener> listener);
  // Takes the ad off screen and drops both listeners. When it returns, no listener of this ad
  // is running (other than the caller itself, if called from one) and none will be called.
  void Dispose();

  bool IsLoaded() const;
  const AdRequest& Request() const;

  struct State;

 private:
  friend class AdSdk;
  explicit RewardVideoAd(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

class AdSdk {
 public:
  // The process-wide SDK the game talks to. Lives until the process ends.
  static AdSdk& Default();

  AdSdk();
  // Queued events are dropped; a running one is waited for. Not from one of its own listeners.
  ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  // --- what the game calls
  void RequestPermissionsIfNecessary();
  // Initialised when this returns true; false (and stays uninitialised) when the media id or
  // media key is missing.
  bool Init(const AdConfig& config, std::shared_ptr<PrivacyController> privacy);
  bool IsInitialised() const;
  std::unique_ptr<RewardVideoAd> CreateRewardVideoAd(const AdRequest& request);

  // --- what the host calls
  // Counts game time for the video on screen; called once a frame on the main thread. A host
  // that calls WaitIdle right after, before it runs the work listeners posted to the main
  // thread, sees every event of that frame together, whatever the thread timing.
  void AdvanceTime(double seconds);
  // The player pressed the panel's close button: skipped and closed, no reward.
  void PressClose();
  VideoScreen Screen() const;
  // Blocks until every event raised so far has reached its listener (returns at once when
  // called from a listener).
  void WaitIdle();

  // --- scripting and inspection
  // Outcomes for the next shown videos, in order, after any already queued.
  void ScriptOutcomes(const std::vector<Outcome>& outcomes);
  // The outcome once the script has run out (Play unless changed).
  void SetDefaultOutcome(Outcome outcome);
  PrivacyAnswers Privacy() const;
  CallCounts Calls() const;
  // Back to a fresh, uninitialised SDK: every ad object is disposed, queued events are dropped,
  // the script is cleared.
  void Reset();

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace sdk::ads
