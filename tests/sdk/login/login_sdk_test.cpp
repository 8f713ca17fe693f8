// login_sdk_test.cpp: the login SDK stand-in: scripted answers, the desktop account file, the panel
#include "sdk/login/login_sdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

#include "engine/core/log.h"

namespace {

using sdk::login::AccessToken;
using sdk::login::LoginSdk;
using sdk::login::Profile;
using sdk::login::Result;

// Must not be empty, since an empty client id leaves the SDK uninitialised. The first-run test
// also checks that it stays out of the log.
constexpr const char* kClientId = "testclientid000001";

// Runs one asynchronous operation to its callback; records the thread it arrived on.
template <class T>
struct Answer {
  // Stays empty until the callback has run, which separates no answer from a failed one.
  std::optional<Result<T>> result;
  std::thread::id thread;
};

// Starts the operation and blocks until its answer is delivered. The callback writes to a local by
// reference, so it must have run before this returns. A sign-in that waits for a panel does not
// fit here: WaitIdle returns while the panel is open, and the answer would come too late.
template <class T>
Answer<T> Await(LoginSdk& sdk, void (LoginSdk::*op)(sdk::login::Callback<T>)) {
  Answer<T> answer;
  (sdk.*op)([&](const Result<T>& r) {
    answer.result.emplace(r);
    answer.thread = std::this_thread::get_id();
  });
  sdk.WaitIdle();
  return answer;
}

// Gives 0 for success and the error code otherwise. The optional is not checked, so the answer
// must have arrived.
int CodeOf(const std::optional<Result<AccessToken>>& r) { return r->Ok() ? 0 : r->GetError().code; }
int CodeOf(const std::optional<Result<Profile>>& r) { return r->Ok() ? 0 : r->GetError().code; }

class TempFolder {
 public:
  // The process id and test name keep parallel runs apart. Leftovers are removed and the folder is
  // not created, so a test that writes into it first must create it.
  TempFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("marivelle_login_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The start-up walk of the account façade: token, else interactive sign-in; then the profile.
TEST(LoginSdkTest, ScriptsAnswerEveryStartUpPath) {
  struct Row {
    const char* script;
    int tokenCode;   // 0 = a token
    // The -1 is never compared: sign-in runs just when the token request has failed, and these
    // rows get a token.
    int signInCode;  // -1 = sign-in not needed
    int fetchCode;
  };
  const Row rows[] = {
      {"signed-in", 0, -1, 0},
      {"interactive", sdk::login::kErrorNotSignedIn, 0, 0},
      {"cancel", sdk::login::kErrorNotSignedIn, sdk::login::kErrorCancelled, sdk::login::kErrorNotSignedIn},
      {"fail", sdk::login::kErrorNotSignedIn, sdk::login::kErrorSignInFailed, sdk::login::kErrorNotSignedIn},
      {"fetch-fail", sdk::login::kErrorNotSignedIn, 0, sdk::login::kErrorServer},
      {"signed-in-fetch-fail", 0, -1, sdk::login::kErrorServer},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    auto script = sdk::login::ScriptNamed(row.script);
    ASSERT_TRUE(script);
    // A known id replaces the script's own, so the fetched profile can be compared exactly.
    script->openId = "open-id-1";
    // A new SDK for each row keeps a sign-in from one script out of the next.
    LoginSdk sdk;
    sdk.UseScript(*script);
    sdk.Initialise(kClientId);

    auto token = Await(sdk, &LoginSdk::GetAccessToken);
    ASSERT_TRUE(token.result);
    EXPECT_EQ(CodeOf(token.result), row.tokenCode);
    EXPECT_NE(token.thread, std::this_thread::get_id());
    // The cancel row, for example, gets no token, then a cancelled sign-in, and the profile fetch
    // below still reports not signed in.
    if (!token.result->Ok()) {
      auto signIn = Await(sdk, &LoginSdk::SignIn);
      EXPECT_EQ(CodeOf(signIn.result), row.signInCode);
    }
    auto profile = Await(sdk, &LoginSdk::FetchProfile);
    EXPECT_EQ(CodeOf(profile.result), row.fetchCode);
    if (profile.result->Ok()) {
      EXPECT_EQ(profile.result->Get().openId, "open-id-1");
    }
  }
  EXPECT_FALSE(sdk::login::ScriptNamed("unknown"));
}

TEST(LoginSdkTest, EveryOperationFailsBeforeInitialise) {
  LoginSdk sdk;
  // This script would answer with success, so the failures below can come just from the missing
  // initialisation.
  sdk.UseScript(*sdk::login::ScriptNamed("signed-in"));
  sdk.Initialise("");  // no client id: stays uninitialised
  EXPECT_FALSE(sdk.IsInitialised());
  EXPECT_EQ(CodeOf(Await(sdk, &LoginSdk::GetAccessToken).result), sdk::login::kErrorNotInitialised);
  EXPECT_EQ(CodeOf(Await(sdk, &LoginSdk::SignIn).result), sdk::login::kErrorNotInitialised);
  EXPECT_EQ(CodeOf(Await(sdk, &LoginSdk::GetCachedProfile).result), sdk::login::kErrorNotInitialised);
  auto fetch = Await(sdk, &LoginSdk::FetchProfile);
  try {
    fetch.result->Get();
    // Reached when Get returns normally; without it a Get that does not throw would pass
    // unnoticed.
    ADD_FAILURE() << "Get of a failure must throw";
  } catch (const sdk::login::LoginException& e) {
    EXPECT_EQ(e.Code(), sdk::login::kErrorNotInitialised);
  }
  const auto calls = sdk.Calls();
  EXPECT_EQ(calls.initialise, 1);
  // One initialise, one token request, one sign-in, one cached profile and one fetch make 5:
  // refused calls are counted as well.
  EXPECT_EQ(calls.Total(), 5);
}

TEST(LoginSdkTest, DesktopFirstRunSignsInAndKeepsTheAccount) {
  // Declared first and so destroyed last, after both SDK objects that use the folder.
  TempFolder folder;
  mv::LogCapture log;
  std::string token, openId;
  {
    // The block ends this SDK before the second one starts, so what the second knows must come
    // from the account file.
    LoginSdk sdk;
    sdk.UseAccountFolder(folder.Path());
    sdk.Initialise(kClientId);
    EXPECT_EQ(CodeOf(Await(sdk, &LoginSdk::GetAccessToken).result), sdk::login::kErrorNotSignedIn);
    auto signIn = Await(sdk, &LoginSdk::SignIn);
    ASSERT_TRUE(signIn.result->Ok());
    token = signIn.result->Get().value;
    openId = Await(sdk, &LoginSdk::FetchProfile).result->Get().openId;
  }
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / LoginSdk::kAccountFileName));
  // It holds the access token: readable by its owner only.
  auto rights = std::filesystem::status(folder.Path() / LoginSdk::kAccountFileName).permissions();
  EXPECT_EQ(rights & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Only the account file, nothing beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  LoginSdk again;
  again.UseAccountFolder(folder.Path());
  again.Initialise(kClientId);
  // No sign-in is made on this instance: the token and profile are there right after Initialise.
  EXPECT_EQ(Await(again, &LoginSdk::GetAccessToken).result->Get().value, token);
  EXPECT_EQ(Await(again, &LoginSdk::GetCachedProfile).result->Get().openId, openId);
  EXPECT_FALSE(log.Contains(token));
  EXPECT_FALSE(log.Contains(openId));
  EXPECT_FALSE(log.Contains(kClientId));
}

TEST(LoginSdkTest, DamagedAccountFileMeansSignedOut) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path());
  // The text lacks its closing brace, so it is not valid JSON. The temporary stream closes at the
  // end of the statement, which puts the text on disk before the SDK reads it.
  std::ofstream(folder.Path() / LoginSdk::kAccountFileName) << "{\"openId\": 3";
  mv::LogCapture log;
  LoginSdk sdk;
  sdk.UseAccountFolder(folder.Path());
  sdk.Initialise(kClientId);
  EXPECT_EQ(CodeOf(Await(sdk, &LoginSdk::GetAccessToken).result), sdk::login::kErrorNotSignedIn);
  EXPECT_EQ(log.Count(mv::LogLevel::Warning), 1);
  // A damaged file does not block a new sign-in, and the profile is available afterwards.
  EXPECT_TRUE(Await(sdk, &LoginSdk::SignIn).result->Ok());
  EXPECT_TRUE(Await(sdk, &LoginSdk::FetchProfile).result->Ok());
}

// The panel decides: the sign-in waits for it, a cancel is 80002 and stores nothing.
TEST(LoginSdkTest, PanelConfirmsOrCancels) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    TempFolder folder;
    LoginSdk sdk;
    sdk.UseAccountFolder(folder.Path());
    // The panel handler just stores its callback, which holds the sign-in open until the test
    // answers.
    std::function<void(bool)> answerPanel;
    sdk.SetSignInPanel([&](std::function<void(bool)> done) { answerPanel = std::move(done); });
    sdk.Initialise(kClientId);

    std::optional<Result<AccessToken>> result;
    sdk.SignIn([&](const Result<AccessToken>& r) { result.emplace(r); });
    // Returns although the sign-in is unfinished, so an open panel does not count as pending work.
    sdk.WaitIdle();
    ASSERT_TRUE(answerPanel);
    EXPECT_FALSE(result);

    std::thread player([&] { answerPanel(confirm); });  // the panel may answer from anywhere
    // Joining fixes the order: the player's answer is in before the opposite one is tried.
    player.join();
    answerPanel(!confirm);  // a second answer is ignored
    sdk.WaitIdle();
    ASSERT_TRUE(result);
    EXPECT_EQ(CodeOf(result), confirm ? 0 : sdk::login::kErrorCancelled);
    // The file exists after a confirm alone; the ignored second answer must neither create nor
    // remove it.
    EXPECT_EQ(std::filesystem::exists(folder.Path() / LoginSdk::kAccountFileName), confirm);
  }
}

TEST(LoginSdkTest, ResetDropsAnOpenPanelAndPendingAnswers) {
  LoginSdk sdk;
  std::function<void(bool)> answerPanel;
  sdk.SetSignInPanel([&](std::function<void(bool)> done) { answerPanel = std::move(done); });
  sdk.Initialise(kClientId);
  bool called = false;
  sdk.SignIn([&](const Result<AccessToken>&) { called = true; });
  sdk.Reset();
  // The test still holds the panel's callback after Reset; calling it must be harmless and must
  // not complete the dropped sign-in.
  answerPanel(true);
  sdk.WaitIdle();
  EXPECT_FALSE(called);
  EXPECT_FALSE(sdk.IsInitialised());
  // Reset clears the counters too, so the Initialise and SignIn made above no longer show.
  EXPECT_EQ(sdk.Calls().Total(), 0);
}

}  // namespace
