// login_sdk.cpp: the login SDK stand-in: stores, scripted answers and the callback thread
#include "sdk/login/login_sdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/json_text.h"
#include "sdk/common/event_thread.h"

namespace sdk::login {
namespace {

// Answers sign-in, token and profile requests from an account kept in memory, in a JSON file or
// dictated by a script. Public calls take the core's mutex, count themselves and queue a
// computation through Answer, which runs it on the event thread and passes the result to the
// callback with the mutex released. Interactive sign-in first goes through the host's panel, if
// one is set, and queues its answer once the player decides. Changing the store or resetting bumps
// a generation number, and answers belonging to an older generation are dropped without calling
// back.
struct Account {
  std::string openId;
  std::string token;
};

enum class Store { Memory, Folder, Script };

// The generator is shared by the whole process, so the mutex keeps concurrent callers from
// corrupting its state. 16 divides the generator's 64-bit range evenly, so each digit is equally
// likely.
std::string RandomHex(std::size_t length) {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::lock_guard lock(mutex);
  std::string text(length, '0');
  for (char& c : text) c = kDigits[random() % 16];
  return text;
}

// The id is 32 characters long: the two-letter prefix plus 30 hex digits.
Account NewAccount() { return {"ou" + RandomHex(30), RandomHex(48)}; }

// A damaged or foreign file reads as no account: the player simply signs in again.
std::optional<Account> ReadAccountFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto json = mv::ParseJson(text.str());
  if (json.is_object() && json.value("openId", nlohmann::json()).is_string() &&
      json.value("accessToken", nlohmann::json()).is_string()) {
    Account account{json["openId"].get<std::string>(), json["accessToken"].get<std::string>()};
    if (!account.openId.empty() && !account.token.empty()) return account;
  }
  mv::LogWarning("[login] the stored account is unreadable; signing in afresh");
  return std::nullopt;
}

// Written beside and renamed over, so a crash never leaves half a file. The file holds an
// access token: only its owner may read it.
bool WriteAccountFile(const std::filesystem::path& folder, const Account& account) {
  std::error_code ec;
  // The result is not checked here: if the folder could not be made, the open below fails and
  // reports it.
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / LoginSdk::kAccountFileName;
  auto temp = file;
  temp += ".tmp";
  const std::string text = nlohmann::json{{"openId", account.openId}, {"accessToken", account.token}}.dump();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A leftover temporary file from an older run may carry wider rights.
  bool ok = ::fchmod(fd, 0600) == 0;
  // A write may accept only part of the text, so the loop continues from the bytes already done.
  // An error or a zero-byte write ends it with ok false.
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The system call stands before "&& ok" so that it runs even after a failed write; in the close
  // below, that order keeps the descriptor from leaking.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) return false;
  // The data is flushed before this point, so the new name never refers to unwritten contents.
  // Both paths share a folder, which lets the rename replace the old file in one step.
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace

std::optional<Script> ScriptNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    Script script;
  };
  static const std::array<Named, 6> kScripts = {{
      {"signed-in", {.signedIn = true}},
      {"interactive", {}},
      {"cancel", {.signInError = kErrorCancelled}},
      {"fail", {.signInError = kErrorSignInFailed}},
      {"fetch-fail", {.fetchFails = true}},
      {"signed-in-fetch-fail", {.signedIn = true, .fetchFails = true}},
  }};
  // Names must match exactly, including case; an unknown one gives nullopt.
  for (const auto& named : kScripts) {
    if (named.name == name) return named.script;
  }
  return std::nullopt;
}

struct LoginSdk::Core {
  mutable std::mutex mutex;
  Store store = Store::Memory;
  std::filesystem::path folder;
  Script script;
  std::optional<Account> account;
  bool accountLoaded = false;  // the folder store reads its file on first use
  bool initialised = false;
  SignInPanel panel;
  CallCounts calls;
  int generation = 0;  // bumped by Reset and store changes; older answers are dropped
  sdk::EventThread events;  // declared last: stopped before the rest goes

  // Under mutex, on the event thread.
  std::optional<Account>& CurrentAccount() {
    if (store == Store::Folder && !accountLoaded) {
      account = ReadAccountFile(folder / kAccountFileName);
      // Set even when no account was found, so a missing or damaged file is read, and warned
      // about, only once until ForgetAccount.
      accountLoaded = true;
    }
    return account;
  }

  // Call with the mutex held. Only the copy in memory goes; an account file stays on disk and is
  // read again if its folder is selected later.
  void ForgetAccount() {
    ++generation;
    account.reset();
    accountLoaded = false;
  }

  // Runs compute on the event thread under the lock, then hands its result to done off the
  // lock, unless the SDK was reset in between.
  template <class T, class Compute>
  void Answer(Callback<T> done, Compute compute) {
    // Callers hold the mutex, so the generation matches the state the request was made in. If it
    // is posted in generation 0 and Reset makes it 1, the event sees 0 != 1 and returns, and done
    // is never called.
    const int postedIn = generation;
    events.Post([this, postedIn, done = std::move(done), compute = std::move(compute)] {
      std::optional<Result<T>> result;
      {
        std::lock_guard lock(mutex);
        if (postedIn != generation) return;
        result.emplace(compute(*this));
      }
      // With the mutex released, the callback may call back into the SDK. An empty callback is
      // allowed; the computation has still taken effect.
      if (done) done(*result);
    });
  }

  // Under mutex. Completes an interactive sign-in the player confirmed or cancelled.
  void FinishSignIn(bool confirmed, Callback<AccessToken> done) {
    Answer<AccessToken>(std::move(done), [confirmed](Core& core) {
      if (!confirmed) {
        mv::LogInfo("[login] sign-in cancelled by the player");
        return Result<AccessToken>::Failure({kErrorCancelled, "sign-in cancelled"});
      }
      Account account = NewAccount();
      // The file is written before the account in memory changes, so a failed write leaves the
      // previous account current.
      if (core.store == Store::Folder && !WriteAccountFile(core.folder, account)) {
        mv::LogError("[login] could not store the account");
        return Result<AccessToken>::Failure({kErrorSignInFailed, "could not store the account"});
      }
      core.account = account;
      core.accountLoaded = true;
      return Result<AccessToken>::Success({account.token});
    });
  }
};

namespace {

Error NotInitialised() { return {kErrorNotInitialised, "sdk not initialised"}; }
Error NotSignedIn() { return {kErrorNotSignedIn, "nobody is signed in"}; }

}  // namespace

LoginSdk& LoginSdk::Default() {
  // Never destroyed: its thread must not outlive the statics it logs through.
  static LoginSdk* sdk = new LoginSdk();
  return *sdk;
}

LoginSdk::LoginSdk() : core_(std::make_shared<Core>()) {}

// Drops queued answers and waits for a running one, since events hold a plain pointer to the core.
LoginSdk::~LoginSdk() { core_->events.Stop(); }

void LoginSdk::UseAccountFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(core_->mutex);
  core_->ForgetAccount();
  core_->store = Store::Folder;
  core_->folder = folder;
}

void LoginSdk::UseScript(const Script& script) {
  std::lock_guard lock(core_->mutex);
  core_->ForgetAccount();
  core_->store = Store::Script;
  core_->script = script;
  if (script.signedIn) core_->account = Account{script.openId, "scripted-token"};
}

void LoginSdk::SetSignInPanel(SignInPanel panel) {
  std::lock_guard lock(core_->mutex);
  core_->panel = std::move(panel);
}

// An empty id still counts as a call and does not undo an earlier successful initialise.
void LoginSdk::Initialise(std::string_view clientId) {
  std::lock_guard lock(core_->mutex);
  ++core_->calls.initialise;
  if (clientId.empty()) {
    mv::LogWarning("[login] initialise without a client id; the SDK stays uninitialised");
    return;
  }
  core_->initialised = true;
}

bool LoginSdk::IsInitialised() const {
  std::lock_guard lock(core_->mutex);
  return core_->initialised;
}

// Initialisation is checked when the event runs, not when the call is made; SignIn checks it at
// the call.
void LoginSdk::GetAccessToken(Callback<AccessToken> done) {
  std::lock_guard lock(core_->mutex);
  ++core_->calls.accessToken;
  core_->Answer<AccessToken>(std::move(done), [](Core& core) {
    if (!core.initialised) return Result<AccessToken>::Failure(NotInitialised());
    const auto& account = core.CurrentAccount();
    if (!account) return Result<AccessToken>::Failure(NotSignedIn());
    return Result<AccessToken>::Success({account->token});
  });
}

void LoginSdk::SignIn(Callback<AccessToken> done) {
  std::unique_lock lock(core_->mutex);
  ++core_->calls.signIn;
  if (!core_->initialised) {
    core_->Answer<AccessToken>(std::move(done), [](Core&) {
      return Result<AccessToken>::Failure(NotInitialised());
    });
    return;
  }
  // A scripted store never opens the panel, even if one is set.
  if (core_->store == Store::Script) {
    core_->Answer<AccessToken>(std::move(done), [](Core& core) {
      if (core.script.signInError != 0) {
        const bool cancelled = core.script.signInError == kErrorCancelled;
        return Result<AccessToken>::Failure(
            {core.script.signInError, cancelled ? "sign-in cancelled" : "sign-in failed"});
      }
      core.account = Account{core.script.openId, "scripted-token"};
      return Result<AccessToken>::Success({core.account->token});
    });
    return;
  }
  SignInPanel panel = core_->panel;
  // Without a panel the sign-in counts as confirmed.
  if (!panel) {
    core_->FinishSignIn(true, std::move(done));
    return;
  }
  // The panel answers later, perhaps from another thread, and perhaps after a Reset.
  const int askedIn = core_->generation;
  // The panel may answer before it returns, and its callback locks this same non-recursive mutex;
  // holding it here would deadlock.
  lock.unlock();
  // Shared by all copies of the callback, so only the first answer counts, whichever copy or
  // thread delivers it.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // A weak reference lets an open panel outlive the SDK: a late answer then finds no core and does
  // nothing.
  std::weak_ptr<Core> weak = core_;
  panel([weak, askedIn, answered, done = std::move(done)](bool confirmed) mutable {
    if (answered->exchange(true)) return;
    auto core = weak.lock();
    if (!core) return;
    std::lock_guard lock(core->mutex);
    if (askedIn != core->generation) return;
    core->FinishSignIn(confirmed, std::move(done));
  });
}

void LoginSdk::GetCachedProfile(Callback<Profile> done) {
  std::lock_guard lock(core_->mutex);
  ++core_->calls.cachedProfile;
  core_->Answer<Profile>(std::move(done), [](Core& core) {
    if (!core.initialised) return Result<Profile>::Failure(NotInitialised());
    const auto& account = core.CurrentAccount();
    if (!account) return Result<Profile>::Failure(NotSignedIn());
    return Result<Profile>::Success({account->openId, "玩家"});
  });
}

void LoginSdk::FetchProfile(Callback<Profile> done) {
  std::lock_guard lock(core_->mutex);
  ++core_->calls.fetchProfile;
  core_->Answer<Profile>(std::move(done), [](Core& core) {
    if (!core.initialised) return Result<Profile>::Failure(NotInitialised());
    // Tested before the account, so a script with fetchFails reports the server error even when
    // nobody is signed in. GetCachedProfile ignores this flag.
    if (core.store == Store::Script && core.script.fetchFails) {
      return Result<Profile>::Failure({kErrorServer, "profile service unavailable"});
    }
    const auto& account = core.CurrentAccount();
    if (!account) return Result<Profile>::Failure(NotSignedIn());
    return Result<Profile>::Success({account->openId, "玩家"});
  });
}

// Does not wait for an open panel, which queues nothing until the player answers. The mutex is not
// taken, because the events being waited for need it.
void LoginSdk::WaitIdle() { core_->events.WaitIdle(); }

CallCounts LoginSdk::Calls() const {
  std::lock_guard lock(core_->mutex);
  return core_->calls;
}

void LoginSdk::Reset() {
  {
    std::lock_guard lock(core_->mutex);
    core_->ForgetAccount();
    core_->store = Store::Memory;
    core_->folder.clear();
    core_->script = {};
    core_->initialised = false;
    core_->panel = nullptr;
    core_->calls = {};
  }
  // Runs after the mutex is released: a running event may be waiting for that mutex, and Discard
  // waits for the event. An event already taken off the queue is stopped by the generation check
  // if it had not yet computed its result.
  core_->events.Discard();
}

}  // namespace sdk::login
