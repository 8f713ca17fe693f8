// sqlite_settings.cpp: the settings store in DIR/prefs.db, read through an in-memory cache
//
// Durability: WAL journal with synchronous=FULL. A write outside frames and groups is one
// autocommit statement; its commit appends to the WAL and fsyncs it before the call returns, so
// a returned write survives a crash or a power cut, for one fsync per write (the rollback
// journal with FULL costs several: journal, database, and the journal's removal). Inside a
// frame or a group, writes go into one write transaction, begun at the first of them (a frame
// that writes nothing costs nothing), whose commit is the single fsync that makes all of them
// durable at once. Where the file system cannot do WAL, SQLite keeps the rollback journal,
// which with FULL is just as durable.
//
// Reads never touch the database: every value lives in a memory store that each write updates
// after the database has it. On open the cache is filled from the database, which stays the truth.

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

namespace mv {
namespace {

constexpr const char* kFileName = "prefs.db";
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// Owns a connection and the statements kept for writes.
struct Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    sqlite3_finalize(put);
    sqlite3_finalize(remove);
    sqlite3_finalize(clear);
    sqlite3_close(handle);
  }
};

enum class OpenStatus { Ok, Damaged, Failed };

struct Opened {
  std::unique_ptr<Db> db;
  OpenStatus status = OpenStatus::Ok;
  std::string reason;
};

// Errors that mean the file itself is bad, as opposed to the disk, a lock or the permissions
// (those leave the file alone: it may be fine next time).
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opened Problem(std::unique_ptr<Db> db, int rc, bool damaged) {
  Opened out;
  out.status = damaged ? OpenStatus::Damaged : OpenStatus::Failed;
  const char* message = db->handle ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc);
  out.reason = message ? message : sqlite3_errstr(rc);
  return out;
}

// Copies one row into the cache; false when the row is not one this store writes.
bool LoadRow(sqlite3_stmt* row, Settings& cache) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_TEXT) {
    return false;
  }
  const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  std::string type(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)));
  int valueType = sqlite3_column_type(row, 2);
  if (type == kInt && valueType == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    cache.SetInt(key, static_cast<int>(value));
    return true;
  }
  if (type == kFloat) {
    // SQLite stores a NaN as NULL.
    if (valueType == SQLITE_NULL) {
      cache.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
      return true;
    }
    if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return false;
    double value = sqlite3_column_double(row, 2);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    cache.SetFloat(key, static_cast<float>(value));
    return true;
  }
  if (type == kString && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
    const void* bytes = sqlite3_column_blob(row, 2);
    size_t size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
    cache.SetString(key, size ? std::string(static_cast<const char*>(bytes), size) : std::string());
    return true;
  }
  return false;
}

// Opens, checks and prepares the database and fills `cache` from it.
Opened OpenDb(const std::filesystem::path& file, Settings& cache) {
  auto db = std::make_unique<Db>();
  int rc = sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Problem(std::move(db), rc, IsDamage(rc));
  sqlite3_extended_result_codes(db->handle, 1);
  // Only a checkpoint or a reader may hold the lock, for a moment; a save waits that long at
  // most and then fails with a log line instead of stalling the frame.
  sqlite3_busy_timeout(db->handle, 250);

  // A file that is not SQLite fails here already, on reading its header.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db->handle, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Problem(std::move(db), rc, IsDamage(rc));
  std::string verdict;
  int rows = 0;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    if (rows++ == 0) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return Problem(std::move(db), rc, IsDamage(rc));
  if (rows != 1 || verdict != "ok") {
    Opened out;
    out.status = OpenStatus::Damaged;
    out.reason = "integrity check: " + verdict;
    return out;
  }

  // A table of ours with another layout is unusable: found before anything is written, so the
  // file is set aside exactly as it was.
  sqlite3_stmt* all = nullptr;
  bool haveTable = false;
  rc = sqlite3_prepare_v2(db->handle, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                          -1, &all, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(all);
    haveTable = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(all);
  all = nullptr;
  if (rc != SQLITE_OK) return Problem(std::move(db), rc, IsDamage(rc));
  const char* selectAll = "SELECT key, type, value FROM prefs";
  if (haveTable) {
    rc = sqlite3_prepare_v2(db->handle, selectAll, -1, &all, nullptr);
    if (rc != SQLITE_OK) return Problem(std::move(db), rc, IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR);
  }

  rc = sqlite3_exec(db->handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db->handle, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db->handle,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  }
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } kept[] = {
      {&db->put, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&db->remove, "DELETE FROM prefs WHERE key = ?1"},
      {&db->clear, "DELETE FROM prefs"},
  };
  for (const auto& k : kept) {
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(db->handle, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.statement, nullptr);
  }
  if (rc == SQLITE_OK && !all) rc = sqlite3_prepare_v2(db->handle, selectAll, -1, &all, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(all);
    return Problem(std::move(db), rc, IsDamage(rc));
  }

  int unreadable = 0;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    if (!LoadRow(all, cache)) ++unreadable;
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return Problem(std::move(db), rc, IsDamage(rc));
  if (unreadable > 0) {
    LogWarning("settings: " + std::to_string(unreadable) + " entries in " + file.string() +
               " are not readable settings and are ignored");
  }
  Opened out;
  out.db = std::move(db);
  return out;
}

// Renames a damaged file (and its journal files, which must not be replayed onto a fresh
// database) to prefs.db.damaged-<UTC time>. Returns the new name, or nullopt if it stays.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = file.string() + ".damaged-" + stamp;
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path companion = file.string() + suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, aside.string() + suffix, ec);
    if (ec && !std::filesystem::remove(companion, ec)) {
      error = companion.filename().string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

class SqliteSettings final : public Settings {
 public:
  SqliteSettings(std::unique_ptr<Db> db, std::unique_ptr<Settings> cache)
      : db_(std::move(db)), cache_(std::move(cache)) {
    // SQLite opens a write-protected file for reading without a word; no write would land.
    if (sqlite3_db_readonly(db_->handle, "main") == 1) {
      LogError(std::string("settings: ") + kFileName + " is read-only; changes last only until the game quits");
      failing_ = true;
    }
  }

  // Closing rolls back a transaction still open, so a group cut short by an exit never lands
  // in part; a frame cut short outside any group keeps its writes.
  ~SqliteSettings() override {
    std::lock_guard lock(writeMutex_);
    inFrame_ = false;
    CommitHeld();
  }

  int GetInt(const std::string& key, int def) const override { return cache_->GetInt(key, def); }
  float GetFloat(const std::string& key, float def) const override { return cache_->GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def) const override {
    return cache_->GetString(key, def);
  }
  bool HasKey(const std::string& key) const override { return cache_->HasKey(key); }

  void SetInt(const std::string& key, int value) override {
    std::lock_guard lock(writeMutex_);
    Put(key, kInt, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
    cache_->SetInt(key, value);
  }
  void SetFloat(const std::string& key, float value) override {
    std::lock_guard lock(writeMutex_);
    Put(key, kFloat, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
    cache_->SetFloat(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    std::lock_guard lock(writeMutex_);
    Put(key, kString, [&value](sqlite3_stmt* s) {
      return sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
    cache_->SetString(key, value);
  }
  void DeleteKey(const std::string& key) override {
    std::lock_guard lock(writeMutex_);
    int rc = BindKey(db_->remove, key);
    Finish(db_->remove, rc, "delete", &key);
    cache_->DeleteKey(key);
  }
  void DeleteAll() override {
    std::lock_guard lock(writeMutex_);
    Finish(db_->clear, SQLITE_OK, "clear the settings", nullptr);
    cache_->DeleteAll();
  }

  bool LosingChanges() const override { return failing_; }

  void BeginGroup() override {
    std::lock_guard lock(writeMutex_);
    ++groupDepth_;
  }
  void EndGroup() override {
    std::lock_guard lock(writeMutex_);
    if (groupDepth_ == 0) return;
    --groupDepth_;
    CommitHeld();
  }
  void BeginFrame() override {
    std::lock_guard lock(writeMutex_);
    inFrame_ = true;
  }
  void EndFrame() override {
    std::lock_guard lock(writeMutex_);
    inFrame_ = false;
    CommitHeld();
  }

 private:
  bool Holding() const { return inFrame_ || groupDepth_ > 0; }

  // Opens the transaction that holds writes back, at the first write while holding.
  void BeginHeld() {
    if (transaction_ || !Holding()) return;
    int rc = sqlite3_exec(db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    transaction_ = rc == SQLITE_OK;
    // Once per run of failures: a frame begins one every time it writes.
    if (!transaction_ && !beginFailing_)
      LogError(std::string("settings: cannot hold writes for one commit (") + sqlite3_errstr(rc) +
               "); each is saved on its own");
    beginFailing_ = !transaction_;
  }

  // Commits the held writes once neither a frame nor a group holds them.
  void CommitHeld() {
    if (!transaction_ || Holding()) return;
    transaction_ = false;
    int rc = sqlite3_exec(db_->handle, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    LogError(std::string("settings: could not save the latest changes in ") + kFileName + " (" +
             sqlite3_errstr(rc) + "); they last only until the game quits");
    failing_ = true;
  }

  static int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  template <typename BindValue>
  void Put(const std::string& key, const char* type, BindValue bindValue) {
    int rc = BindKey(db_->put, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(db_->put, 2, type, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindValue(db_->put);
    Finish(db_->put, rc, "save", &key);
  }

  // Runs a bound statement (unless binding failed) and reports the outcome.
  void Finish(sqlite3_stmt* statement, int rc, const char* action, const std::string* key) {
    if (rc == SQLITE_OK) {
      BeginHeld();
      rc = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
      if (failing_) LogInfo("settings: saving settings works again");
      failing_ = false;
      return;
    }
    // The call has no result to carry the failure, so the log does, once per run of failures.
    // The cache keeps the new value so the game stays consistent until it quits.
    if (!failing_) {
      std::string what = key ? std::string(action) + " \"" + *key + "\"" : std::string(action);
      LogError("settings: could not " + what + " in " + kFileName + " (" + sqlite3_errstr(rc) +
               "); the change lasts only until the game quits");
    }
    failing_ = true;
  }

  std::unique_ptr<Db> db_;
  std::unique_ptr<Settings> cache_;
  // Keeps the database and the cache in the same order of writes.
  std::mutex writeMutex_;
  bool failing_ = false;
  int groupDepth_ = 0;
  bool inFrame_ = false;
  bool transaction_ = false;  // the held writes' transaction is open
  bool beginFailing_ = false;
};

// What could be read of a store that cannot be written: reads as the file did, and keeps
// every change in memory for the rest of the run.
class UnsavedSettings final : public ForwardingSettings {
 public:
  using ForwardingSettings::ForwardingSettings;
  bool LosingChanges() const override { return true; }
};

// "file:" URI of a path, so SQLite takes it whatever characters it holds.
std::string FileUri(const std::filesystem::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

// Reads every row of a store that cannot be opened for writing into `cache`. Tries a plain
// read-only open first (it sees writes still in the journal), then one that takes the file
// as unchanging (it needs no lock file beside it).
bool ReadOnlyLoad(const std::filesystem::path& file, Settings& cache) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  for (const std::string& name : {FileUri(file) + "?mode=ro", FileUri(file) + "?immutable=1"}) {
    sqlite3* db = nullptr;
    bool read = false;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_stmt* all = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) LoadRow(all, cache);
        read = rc == SQLITE_DONE;
      }
      sqlite3_finalize(all);
    }
    sqlite3_close(db);
    if (read) return true;
    cache.DeleteAll();
  }
  return false;
}

// The store for a folder that cannot be written: what the file holds, kept in memory.
std::unique_ptr<Settings> Unsaved(const std::filesystem::path& file, const std::string& why) {
  auto values = MakeMemorySettings();
  bool read = ReadOnlyLoad(file, *values);
  LogError("settings: cannot save in " + file.parent_path().string() + " (" + why + "); " +
           (read ? "the saved game is shown, " : "") + "changes last only until the game quits");
  return std::make_unique<UnsavedSettings>(std::move(values));
}

}  // namespace

std::unique_ptr<Settings> OpenSqliteSettings(const std::filesystem::path& dir) {
  std::error_code ec;
  // Absolute, so a folder named like "file:..." is never taken for an SQLite URI.
  std::filesystem::path folder = std::filesystem::absolute(dir, ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) return Unsaved(folder / kFileName, "the folder: " + ec.message());
  std::filesystem::path file = folder / kFileName;
  auto cache = MakeMemorySettings();
  Opened opened = OpenDb(file, *cache);
  if (opened.status == OpenStatus::Damaged) {
    std::string error;
    std::optional<std::filesystem::path> aside = SetAside(file, error);
    if (!aside) {
      LogError("settings: " + file.string() + " is damaged (" + opened.reason +
               ") and cannot be set aside (" + error + "); settings will not be saved this session");
      return std::make_unique<UnsavedSettings>(MakeMemorySettings());
    }
    LogWarning("settings: " + file.string() + " is damaged (" + opened.reason + "); set aside as " +
               aside->filename().string() + ", starting with fresh settings");
    cache = MakeMemorySettings();
    opened = OpenDb(file, *cache);
  }
  if (opened.status != OpenStatus::Ok) return Unsaved(file, opened.reason);
  return std::make_unique<SqliteSettings>(std::move(opened.db), std::move(cache));
}

}  // namespace mv
