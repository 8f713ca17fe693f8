// settings_frame_test.cpp: the SQLite store under the frame loop: one commit per frame before it is shown
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/app/host.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/dispatcher.h"
#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_system.h"
#include "tests/temp_dir.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 20;
std::string Key(int k) { return "k" + std::to_string(k); }

// A second connection to the store's file: what a kill at this moment would leave.
class DiskReader {
 public:
  explicit DiskReader(const fs::path& dir) : wal_(dir / "prefs.db-wal") {
    sqlite3_open_v2((dir / "prefs.db").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &get_, nullptr);
    sqlite3_stmt* size = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &size, nullptr);
    if (sqlite3_step(size) == SQLITE_ROW) pageSize_ = sqlite3_column_int(size, 0);
    sqlite3_finalize(size);
  }
  ~DiskReader() {
    sqlite3_finalize(get_);
    sqlite3_close(db_);
  }
  std::optional<int> Int(const std::string& key) {
    sqlite3_bind_text(get_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<int> value;
    if (sqlite3_step(get_) == SQLITE_ROW) value = sqlite3_column_int(get_, 0);
    sqlite3_reset(get_);
    return value;
  }
  // Every commit appends the pages it changed to the log; a frame's writes fit one page.
  long LoggedPages() const {
    std::error_code ec;
    auto bytes = static_cast<long>(fs::file_size(wal_, ec));
    return ec || bytes < 32 ? 0 : (bytes - 32) / (pageSize_ + 24);
  }

 private:
  fs::path wal_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  int pageSize_ = 4096;
};

// Writes every key with the number of its frame in each Update.
class FrameWriter : public Component {
 public:
  int frame = 0;
  std::function<void()> afterWrites;
  void Update() override {
    ++frame;
    for (int k = 0; k < kKeys; ++k) Prefs().SetInt(Key(k), frame);
    if (Time::appPaused) Prefs().SetInt("pausedAt", frame);
    if (afterWrites) afterWrites();
  }
};

// The headless display, with a look at the disk at each present and a say in each frame's input.
class WatchedPlatform : public HeadlessPlatform {
 public:
  WatchedPlatform() : HeadlessPlatform(720, 1280) {}
  std::function<void()> onPresent;
  std::function<void(PlatformInput&)> onPoll;
  void Present(const DrawList& list) override {
    if (onPresent) onPresent();
    HeadlessPlatform::Present(list);
  }
  void PollInput(PlatformInput& input) override {
    HeadlessPlatform::PollInput(input);
    if (onPoll) onPoll(input);
  }
};

class FrameCommitTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    InstallPrefs(OpenSqliteSettings(dir.path()));
    Prefs().SetInt("opened", 1);  // outside a frame: on disk at once, and the log exists
    reader = std::make_unique<DiskReader>(dir.path());
    writer = scene.CreateObject("Writer")->AddComponent<FrameWriter>();
  }
  void TearDown() override {
    scene.Clear();
    InstallPrefs(nullptr);
  }
  // Whether the disk holds what the game reads, for the first and last key and the marks.
  bool DiskMatches() {
    for (const std::string& key : {Key(0), Key(kKeys - 1), std::string("pausedAt"), std::string("posted")}) {
      std::optional<int> shown;
      if (Prefs().HasKey(key)) shown = Prefs().GetInt(key);
      if (reader->Int(key) != shown) return false;
    }
    return true;
  }

  TempDir dir;
  std::unique_ptr<DiskReader> reader;
  WatchedPlatform platform;
  Scene scene;
  UISystem ui{scene, platform};
  FrameWriter* writer = nullptr;
};

// Many writes in each frame: the disk has none of them while the frame runs and all of them
// when it is shown, from one commit.
TEST_F(FrameCommitTest, AFramesWritesAreOneCommitMadeBeforeItIsShown) {
  EXPECT_EQ(reader->Int("opened"), 1);
  int seenMidFrame = 0, readsMissed = 0, presents = 0, presentsAhead = 0;
  writer->afterWrites = [&] {
    readsMissed += Prefs().GetInt(Key(kKeys - 1)) != writer->frame;
    seenMidFrame += reader->Int(Key(0)) == writer->frame;
  };
  platform.onPresent = [&] {
    ++presents;
    presentsAhead += !DiskMatches();
  };
  long pagesBefore = reader->LoggedPages();
  for (int i = 0; i < 3; ++i) RunSavedFrame(scene, 1.0 / 60);
  EXPECT_EQ(presents, 3);
  EXPECT_EQ(presentsAhead, 0) << "a frame was shown before its writes were on disk";
  EXPECT_EQ(seenMidFrame, 0) << "a frame's writes reached the disk before the frame ended";
  EXPECT_EQ(readsMissed, 0) << "reads in a frame must see its writes";
  EXPECT_EQ(reader->LoggedPages() - pagesBefore, 3) << "one commit of one page per frame";

  // The same writes outside a frame: each is its own commit, on disk when it returns.
  pagesBefore = reader->LoggedPages();
  for (int k = 0; k < kKeys; ++k) Prefs().SetInt(Key(k), -1);
  EXPECT_EQ(reader->LoggedPages() - pagesBefore, kKeys);
  EXPECT_EQ(reader->Int(Key(kKeys - 1)), -1);
}

// The window's loop on the headless display: the window is minimised or loses focus for a
// few frames, then the player quits. Whenever the platform is asked for input (where it
// reports a pause, or a phone suspends the game) and when the loop returns, the disk holds
// everything the game has written, even work that ran earlier in the same frame.
TEST_F(FrameCommitTest, PauseFocusLossAndQuitFindNothingHeldBack) {
  int polls = 0, heldAtPoll = 0;
  platform.onPoll = [&](PlatformInput& in) {
    heldAtPoll += !DiskMatches();
    ++polls;
    // Runs at the start of the next frame, before its input reports the pause.
    if (polls == 2) PostToMainThread([] { Prefs().SetInt("posted", 1); });
    in.focused = polls < 3 || polls > 5;
    in.quit = polls == 8;
  };
  GameHooks hooks;
  EXPECT_EQ(RunFrameLoop(hooks, scene, ui, platform), 0);
  EXPECT_EQ(polls, 8);
  EXPECT_EQ(heldAtPoll, 0);
  EXPECT_EQ(reader->Int("posted"), 1);
  EXPECT_EQ(reader->Int("pausedAt"), 5);
  EXPECT_EQ(reader->Int(Key(0)), 8) << "the frame that saw the quit";
}

// How a handler leaves the frame after writing a key.
enum class Leave { Exit, ExitInGroup, Throw };

class LeavingWriter : public Component {
 public:
  Leave how = Leave::Exit;
  void Update() override {
    Prefs().SetInt("a", 1);
    if (how == Leave::Throw) throw std::runtime_error("a handler failed");
    std::optional<PrefsTransaction> purchase;
    if (how == Leave::ExitInGroup) {
      purchase.emplace();
      Prefs().SetInt("b", 2);
    }
    std::exit(0);
  }
};

// A process that leaves from inside a frame keeps the frame's writes (a throw caught above
// the loop, then an exit that skips every destructor, keeps them too), but never half a group.
TEST(FrameExitTest, LeavingFromAHandlerKeepsTheFrameButNeverHalfAGroup) {
  struct Case {
    const char* name;
    Leave how;
    bool keepsA;
  };
  for (Case c : {Case{"exit", Leave::Exit, true}, Case{"exit inside a group", Leave::ExitInGroup, false},
                 Case{"throw", Leave::Throw, true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      InstallPrefs(OpenSqliteSettings(dir.path()));
      Scene scene;
      scene.CreateObject("Writer")->AddComponent<LeavingWriter>()->how = c.how;
      try {
        RunSavedFrame(scene, 1.0 / 60);
      } catch (const std::runtime_error&) {
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    auto store = OpenSqliteSettings(dir.path());
    EXPECT_EQ(store->HasKey("a"), c.keepsA);
    EXPECT_FALSE(store->HasKey("b"));
  }
}

}  // namespace
}  // namespace mv
