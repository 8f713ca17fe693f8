// login_sdk.h: stand-in for the account-login vendor SDK (token, interactive sign-in, profile)
//
// Shaped like a vendor SDK: every query is asynchronous and answers through a callback on the
// SDK's own thread, never on the caller's. Backing store, chosen by the host:
//   - account folder (desktop): one account file inside a folder the host names; the first
//     run has no token, and interactive sign-in asks the host's panel, then writes the file;
//   - script (tests, scripted runs): a fixed answer for each operation, nothing on disk;
//   - neither: an account that lives in memory for the run, otherwise like the desktop.
// Callbacks must not throw. Access tokens, open ids and the client id are never logged.
#pragma once
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sdk::login {

// Error codes of the SDK.
inline constexpr int kErrorNotInitialised = 80001;
inline constexpr int kErrorCancelled = 80002;  // the player closed the sign-in panel
inline constexpr int kErrorSignInFailed = 80003;
inline constexpr int kErrorNotSignedIn = 80004;
inline constexpr int kErrorServer = 80005;

struct Error {
  int code = 0;
  std::string message;
};

// The SDK's own exception type, for callers that prefer throwing (Result::Get).
class LoginException : public std::exception {
 public:
  explicit LoginException(Error error) : error_(std::move(error)) {}
  int Code() const { return error_.code; }
  const std::string& Message() const { return error_.message; }
  const char* what() const noexcept override { return error_.message.c_str(); }

 private:
  Error error_;
};

struct AccessToken {
  std::string value;  // opaque; never log it
};

struct Profile {
  std::string openId;
  std::string nickname;
};

template <class T>
class Result {
 public:
  static Result Success(T value) { return Result(std::move(value), {}); }
  static Result Failure(Error error) { return Result(std::nullopt, std::move(error)); }

  bool Ok() const { return value_.has_value(); }
  // The value, or throws LoginException carrying the error.
  const T& Get() const {
    if (!value_) throw LoginException(error_);
    return *value_;
  }
  const Error& GetError() const { return error_; }

 private:
  Result(std::optional<T> value, Error error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  Error error_;
};

template <class T>
using Callback = std::function<void(const Result<T>&)>;

// A scripted account: what each operation answers.
struct Script {
  bool signedIn = false;  // a token is already on the device
  int signInError = 0;    // 0: interactive sign-in succeeds; else it fails with this code
  bool fetchFails = false;  // fetching the profile fails with a server error, even when signed in
  std::string openId = "scripted-open-id";
};

// Named scripts for the scripted runner: "signed-in", "interactive", "cancel" (sign-in fails
// with 80002), "fail" (sign-in fails with 80003), "fetch-fail" (sign-in succeeds, the profile
// fetch fails), "signed-in-fetch-fail". Without an account, the profile fetch fails too.
std::optional<Script> ScriptNamed(std::string_view name);

// The host's sign-in panel: show it, then call done(true) to sign in or done(false) to cancel,
// once, from any thread. It is called on the thread that called SignIn.
using SignInPanel = std::function<void(std::function<void(bool confirmed)> done)>;

// How often each operation was asked for since the last Reset.
struct CallCounts {
  int initialise = 0;
  int accessToken = 0;
  int signIn = 0;
  int cachedProfile = 0;
  int fetchProfile = 0;
  int Total() const { return initialise + accessToken + signIn + cachedProfile + fetchProfile; }
};

class LoginSdk {
 public:
  // The process-wide SDK the game talks to. Lives until the process ends.
  static LoginSdk& Default();

  LoginSdk();
  // Waits for a running callback; queued ones are dropped. Not from one of its own callbacks.
  ~LoginSdk();
  LoginSdk(const LoginSdk&) = delete;
  LoginSdk& operator=(const LoginSdk&) = delete;

  // Store choice; each forgets the account of the previous store.
  void UseAccountFolder(const std::filesystem::path& folder);
  void UseScript(const Script& script);
  // Installs (or with nullptr removes) the panel of interactive sign-in; without one the
  // desktop sign-in confirms at once. Scripts answer without it.
  void SetSignInPanel(SignInPanel panel);

  void Initialise(std::string_view clientId);
  bool IsInitialised() const;
  // Completes with the token when someone is signed in on this device; kErrorNotSignedIn else.
  void GetAccessToken(Callback<AccessToken> done);
  void SignIn(Callback<AccessToken> done);
  void GetCachedProfile(Callback<Profile> done);
  void FetchProfile(Callback<Profile> done);

  // Blocks until every callback due so far has run (deterministic hosts call it each frame).
  void WaitIdle();
  CallCounts Calls() const;
  // Back to a fresh, uninitialised SDK with an in-memory store: pending callbacks are dropped,
  // an open sign-in panel's answer is ignored.
  void Reset();

  // The account file's name inside the account folder.
  static constexpr const char* kAccountFileName = "login_account.json";

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace sdk::login
