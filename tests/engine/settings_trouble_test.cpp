// settings_trouble_test.cpp: the SQLite store when the file is locked, the disk is full, the file is a link or too big
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "tests/temp_dir.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another program's connection to a store's file, as the sqlite3 shell would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~OtherConnection() { sqlite3_close(db_); }
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // The int the file holds for `key`, as committed.
  std::optional<int> Int(const std::string& key) {
    sqlite3_stmt* row = nullptr;
    std::optional<int> value;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
    sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int(row, 0);
    sqlite3_finalize(row);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A purchase made while another program holds the write lock is never half saved: it waits
// in memory, whole, with what follows it, and lands once the lock is let go. Meanwhile the
// store says saving is delayed, not that the changes are lost.
TEST(SqliteTroubleTest, APurchaseUnderAnotherProgramsLockLandsWholeOnceItIsFree) {
  TempDir dir;
  InstallPrefs(OpenSqliteSettings(dir.path()));
  Prefs().SetInt("money", 7000);
  OtherConnection shell(dir.path() / "prefs.db");
  ASSERT_EQ(shell.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

  LogCapture log;
  Prefs().BeginFrame();
  {
    PrefsTransaction buy;
    Prefs().SetInt("money", 1000);
    Prefs().SetInt("shopId101", 1);
  }
  Prefs().EndFrame();
  EXPECT_TRUE(Prefs().SavingDelayed());
  EXPECT_FALSE(Prefs().LosingChanges());
  // The tea shop earns on, frame after frame.
  for (int frame = 0; frame < 30; ++frame) {
    Prefs().BeginFrame();
    Prefs().SetInt("money", 1001 + frame);
    Prefs().EndFrame();
  }
  EXPECT_EQ(Prefs().GetInt("money"), 1030);
  EXPECT_EQ(shell.Int("money"), 7000);
  EXPECT_EQ(shell.Int("shopId101"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();

  ASSERT_EQ(shell.Exec("COMMIT"), SQLITE_OK);
  Prefs().BeginFrame();
  Prefs().EndFrame();
  EXPECT_FALSE(Prefs().SavingDelayed());
  EXPECT_EQ(shell.Int("money"), 1030);
  EXPECT_EQ(shell.Int("shopId101"), 1);
  EXPECT_TRUE(log.Contains("saving works again")) << log.Text();
  InstallPrefs(nullptr);
}

// A group is never written in part, even when the lock is let go while it is still open.
TEST(SqliteTroubleTest, AGroupOpenWhenTheLockGoesStaysWhole) {
  TempDir dir;
  auto store = OpenSqliteSettings(dir.path());
  OtherConnection shell(dir.path() / "prefs.db");
  store->SetInt("money", 7000);
  ASSERT_EQ(shell.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  store->SetInt("earned", 5);  // waits
  store->BeginGroup();
  store->SetInt("money", 1000);
  ASSERT_EQ(shell.Exec("COMMIT"), SQLITE_OK);
  store->SetInt("other", 1);  // inside the group: nothing is committed yet
  EXPECT_EQ(shell.Int("earned"), std::nullopt);
  EXPECT_EQ(shell.Int("money"), 7000);
  store->SetInt("shopId101", 1);
  store->EndGroup();
  EXPECT_EQ(shell.Int("earned"), 5);
  EXPECT_EQ(shell.Int("money"), 1000);
  EXPECT_EQ(shell.Int("shopId101"), 1);
}

// One kind of file's methods and their copy with the write swapped.
struct ShimKind {
  const sqlite3_io_methods* real = nullptr;
  sqlite3_io_methods shim{};
};

// A default VFS whose writes fail with SQLITE_FULL while `full` is set: a disk that fills up.
class FullDisk {
 public:
  static inline std::atomic<bool> full = false;

  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    shim_ = *real_;
    shim_.zName = "full-disk";
    shim_.xOpen = Open;
    sqlite3_vfs_register(&shim_, 1);
  }
  ~FullDisk() {
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&shim_);
    full = false;
  }

 private:
  // The file is the real VFS's own; only its write method is swapped. The database and its
  // journals come with methods of their own kinds, each given a shim of its own.
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    int rc = real_->xOpen(real_, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    for (ShimKind& kind : kinds_) {
      if (!kind.real) {
        kind.real = file->pMethods;
        kind.shim = *kind.real;
        kind.shim.xWrite = Write;
      }
      if (kind.real == file->pMethods) {
        file->pMethods = &kind.shim;
        break;
      }
    }
    return rc;
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (full) return SQLITE_FULL;
    for (const ShimKind& kind : kinds_)
      if (&kind.shim == file->pMethods) return kind.real->xWrite(file, data, amount, offset);
    return SQLITE_IOERR_WRITE;
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline ShimKind kinds_[4];
  sqlite3_vfs shim_{};
};

// On a full disk the failure is said once, not at every write of every frame, and only a
// commit that lands says saving works again; then everything kept meanwhile is in the file.
TEST(SqliteTroubleTest, AFullDiskIsReportedOnceAndItsChangesLandWhenThereIsRoom) {
  TempDir dir;
  {
    FullDisk disk;
    auto store = OpenSqliteSettings(dir.path());
    store->SetInt("money", 7000);
    LogCapture log;
    FullDisk::full = true;
    for (int frame = 0; frame < 120; ++frame) {
      store->BeginFrame();
      store->SetInt("money", 7000 + frame);
      store->SetInt("frame" + std::to_string(frame), frame);
      store->EndFrame();
      EXPECT_TRUE(store->LosingChanges()) << frame;
    }
    EXPECT_FALSE(store->SavingDelayed());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_FALSE(log.Contains("works again")) << log.Text();

    FullDisk::full = false;
    store->BeginFrame();
    store->EndFrame();
    EXPECT_FALSE(store->LosingChanges());
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << log.Text();
    EXPECT_TRUE(log.Contains("saving works again")) << log.Text();
  }
  auto reopened = OpenSqliteSettings(dir.path());
  EXPECT_EQ(reopened->GetInt("money"), 7119);
  EXPECT_EQ(reopened->GetInt("frame0", -1), 0);
  EXPECT_EQ(reopened->GetInt("frame119", -1), 119);
}

// A store file that is a link to a database elsewhere is refused: nothing is written into the
// target, and no journal appears beside it. A linked save folder is fine.
TEST(SqliteTroubleTest, AStoreFileThatIsALinkIsNeverFollowed) {
  TempDir dir;
  fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::path target = elsewhere / "other.db";
  OtherConnection(target).Exec("CREATE TABLE notes(text)");
  std::string before = ReadBytes(target);
  fs::path save = dir.path() / "save";
  fs::create_directories(save);
  fs::create_symlink(target, save / "prefs.db");
  {
    LogCapture log;
    auto store = OpenSqliteSettings(save);
    EXPECT_TRUE(log.Contains("is a symbolic link")) << log.Text();
    EXPECT_TRUE(store->LosingChanges());
    store->SetInt("money", 5);
    EXPECT_EQ(store->GetInt("money"), 5);
  }
  EXPECT_EQ(ReadBytes(target), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);

  fs::path real = dir.path() / "real";
  fs::create_directories(real);
  fs::create_symlink(real, dir.path() / "linked");
  OpenSqliteSettings(dir.path() / "linked")->SetInt("money", 9);
  EXPECT_TRUE(fs::is_regular_file(real / "prefs.db"));
  EXPECT_EQ(OpenSqliteSettings(real)->GetInt("money"), 9);
}

// Strings past the limit are neither loaded from a file nor taken by a write, each said once.
TEST(SqliteTroubleTest, StringsPastTheLimitAreLeftOutAndSaidOnce) {
  TempDir dir;
  OpenSqliteSettings(dir.path())->SetInt("money", 3);
  const std::string longer = std::to_string(kMaxStringSettingBytes / 2 + 1);
  OtherConnection(dir.path() / "prefs.db")
      .Exec("INSERT INTO prefs VALUES('big', 'string', replace(hex(zeroblob(" + longer + ")), '00', 'ab'))," +
            "('big2', 'string', replace(hex(zeroblob(" + longer + ")), '00', 'ab'))");
  LogCapture log;
  auto store = OpenSqliteSettings(dir.path());
  EXPECT_EQ(store->GetInt("money"), 3);
  EXPECT_FALSE(store->HasKey("big"));
  EXPECT_FALSE(store->HasKey("big2"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();

  const std::string tooLong(kMaxStringSettingBytes + 1, 'x');
  store->SetString("note", tooLong);
  store->SetString("note2", tooLong);
  EXPECT_FALSE(store->HasKey("note"));
  store->SetString("note", std::string(kMaxStringSettingBytes, 'x'));
  EXPECT_TRUE(store->HasKey("note"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

}  // namespace
}  // namespace mv
