// sqlite_settings.cpp: the settings store in DIR/prefs.db, read through an in-memory cache
//
// Durability: WAL journal with synchronous=FULL. Every commit appends to the WAL and fsyncs it,
// so a write that has landed survives a crash or a power cut. A write outside frames and groups
// is committed before the call returns, for one fsync; inside a frame or a group, writes are
// gathered and committed together when the frame or the outermost group ends, in one
// transaction whose commit is the single fsync that makes all of them durable at once (a frame
// that writes nothing costs nothing). Where the file system cannot do WAL, SQLite keeps the
// rollback journal, which with FULL is just as durable.
//
// A commit that cannot land (another program holds the write lock, the disk is full) leaves
// its changes waiting in memory, whole, and every later commit point tries them again together
// with whatever came after; no commit ever holds part of a group.
//
// Reads never touch the database: every value lives in a memory store that each write updates
// at once. On open the cache is filled from the database, which stays the truth.

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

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

Opened Problem(const Db& db, int rc, bool damaged) {
  Opened out;
  out.status = damaged ? OpenStatus::Damaged : OpenStatus::Failed;
  const char* message = db.handle ? sqlite3_errmsg(db.handle) : sqlite3_errstr(rc);
  out.reason = message ? message : sqlite3_errstr(rc);
  return out;
}

enum class RowRead { Loaded, Unreadable, TooLong };

// Copies one row into the cache, unless it is not one this store writes or its string is
// longer than any the store takes.
RowRead LoadRow(sqlite3_stmt* row, Settings& cache) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_TEXT) {
    return RowRead::Unreadable;
  }
  const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  std::string type(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)));
  int valueType = sqlite3_column_type(row, 2);
  if (type == kInt && valueType == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return RowRead::Unreadable;
    cache.SetInt(key, static_cast<int>(value));
    return RowRead::Loaded;
  }
  if (type == kFloat) {
    // SQLite stores a NaN as NULL.
    if (valueType == SQLITE_NULL) {
      cache.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
      return RowRead::Loaded;
    }
    if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return RowRead::Unreadable;
    double value = sqlite3_column_double(row, 2);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return RowRead::Unreadable;
    cache.SetFloat(key, static_cast<float>(value));
    return RowRead::Loaded;
  }
  if (type == kString && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
    const void* bytes = sqlite3_column_blob(row, 2);
    size_t size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
    if (size > kMaxStringSettingBytes) return RowRead::TooLong;
    cache.SetString(key, size ? std::string(static_cast<const char*>(bytes), size) : std::string());
    return RowRead::Loaded;
  }
  return RowRead::Unreadable;
}

// A problem met while opening, or nothing when the step went well.
using OpenProblem = std::optional<Opened>;

// A file that is not SQLite fails here already, on reading its header.
OpenProblem CheckIntegrity(const Db& db) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db.handle, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Problem(db, rc, IsDamage(rc));
  std::string verdict;
  int rows = 0;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    if (rows++ == 0) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return Problem(db, rc, IsDamage(rc));
  if (rows == 1 && verdict == "ok") return std::nullopt;
  Opened out;
  out.status = OpenStatus::Damaged;
  out.reason = "integrity check: " + verdict;
  return out;
}

constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Prepares the read of every row when the file has our table (`all` stays null when it has
// none). A table of ours with another layout is unusable: found before anything is written, so
// the file is set aside exactly as it was.
OpenProblem PrepareExistingRows(const Db& db, sqlite3_stmt*& all) {
  sqlite3_stmt* find = nullptr;
  bool haveTable = false;
  int rc = sqlite3_prepare_v2(db.handle, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                              -1, &find, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(find);
    haveTable = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(find);
  if (rc != SQLITE_OK) return Problem(db, rc, IsDamage(rc));
  if (!haveTable) return std::nullopt;
  rc = sqlite3_prepare_v2(db.handle, kSelectAll, -1, &all, nullptr);
  if (rc != SQLITE_OK) return Problem(db, rc, IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR);
  return std::nullopt;
}

// Sets the journal up, makes the table and prepares the statements the store keeps, and the
// read of every row if the table has only now been made. `all` is finalized on a problem.
OpenProblem SetUpStore(Db& db, sqlite3_stmt*& all) {
  int rc = sqlite3_exec(db.handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db.handle, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db.handle,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  }
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } kept[] = {
      {&db.put, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&db.remove, "DELETE FROM prefs WHERE key = ?1"},
      {&db.clear, "DELETE FROM prefs"},
  };
  for (const auto& k : kept) {
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(db.handle, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.statement, nullptr);
  }
  if (rc == SQLITE_OK && !all) rc = sqlite3_prepare_v2(db.handle, kSelectAll, -1, &all, nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  sqlite3_finalize(all);
  all = nullptr;
  return Problem(db, rc, IsDamage(rc));
}

// Fills `cache` from every row `all` reads, and finalizes it. Rows it cannot take are counted
// in the log, not loaded.
OpenProblem LoadRows(const Db& db, sqlite3_stmt* all, const std::filesystem::path& file, Settings& cache) {
  int rc = SQLITE_OK, unreadable = 0, tooLong = 0;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    RowRead read = LoadRow(all, cache);
    unreadable += read == RowRead::Unreadable;
    tooLong += read == RowRead::TooLong;
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return Problem(db, rc, IsDamage(rc));
  if (unreadable > 0) {
    LogWarning("settings: " + std::to_string(unreadable) + " entries in " + file.string() +
               " are not readable settings and are ignored");
  }
  if (tooLong > 0) {
    LogWarning("settings: " + std::to_string(tooLong) + " entries in " + file.string() + " are longer than " +
               std::to_string(kMaxStringSettingBytes) + " bytes and are ignored");
  }
  return std::nullopt;
}

// Opens, checks and prepares the database and fills `cache` from it.
Opened OpenDb(const std::filesystem::path& file, Settings& cache) {
  auto db = std::make_unique<Db>();
  // NOFOLLOW: SQLite refuses a link in place of the file (see LinkedFile) even if one appears
  // after that check.
  int rc = sqlite3_open_v2(file.c_str(), &db->handle,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return Problem(*db, rc, IsDamage(rc));
  sqlite3_extended_result_codes(db->handle, 1);
  // Opening may wait a moment for a checkpoint or a reader; once open, the store waits for no
  // lock (see SqliteSettings).
  sqlite3_busy_timeout(db->handle, 250);

  sqlite3_stmt* all = nullptr;
  if (OpenProblem p = CheckIntegrity(*db)) return std::move(*p);
  if (OpenProblem p = PrepareExistingRows(*db, all)) return std::move(*p);
  if (OpenProblem p = SetUpStore(*db, all)) return std::move(*p);
  if (OpenProblem p = LoadRows(*db, all, file, cache)) return std::move(*p);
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

// A value as the file holds it: its type name and the value of that type.
struct Row {
  const char* type;
  std::variant<int, float, std::string> value;
};

// Writes not yet in the file: each key's latest value (none: removed), on top of a clear of
// every key when `clearFirst`. Later writes to a key replace earlier ones, so committing the
// set gives the file exactly what the cache holds.
struct Changes {
  bool clearFirst = false;
  std::map<std::string, std::optional<Row>> keys;

  bool Empty() const { return !clearFirst && keys.empty(); }
  void Put(const std::string& key, Row row) { keys.insert_or_assign(key, std::move(row)); }
  void Remove(const std::string& key) { keys.insert_or_assign(key, std::nullopt); }
  void Clear() {
    clearFirst = true;
    keys.clear();
  }
  // Puts `later` on top of these changes and empties it.
  void Absorb(Changes& later) {
    if (later.clearFirst) *this = std::move(later);
    else
      for (auto& [key, row] : later.keys) keys.insert_or_assign(key, std::move(row));
    later = {};
  }
};

// Why the latest changes are not in the file yet.
enum class Trouble {
  None,
  Busy,   // another program holds the file's write lock: they go in once it lets go
  Failed  // the disk refused them (full, an I/O error): they are tried again, with no promise
};

// Another connection's lock is the one failure that passes by itself.
Trouble TroubleOf(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Trouble::Busy : Trouble::Failed;
}

class SqliteSettings final : public Settings {
 public:
  SqliteSettings(std::unique_ptr<Db> db, std::unique_ptr<Settings> cache)
      : db_(std::move(db)), cache_(std::move(cache)) {
    // SQLite opens a write-protected file for reading without a word; no write would land.
    if (sqlite3_db_readonly(db_->handle, "main") == 1) {
      LogError(std::string("settings: ") + kFileName + " is read-only; changes last only until the game quits");
      readOnly_ = true;
    }
    // A commit that finds the file locked waits for nothing: its changes stay in memory and
    // the next commit point (the next frame, at the latest) tries again, so a frame never
    // stalls on another program's lock.
    sqlite3_busy_timeout(db_->handle, 0);
  }

  // A group cut short by an exit never lands, nor does the frame around it; a frame cut short
  // outside any group keeps its writes. Nothing is shown any more, so the last commit may wait
  // a while for a lock.
  ~SqliteSettings() override {
    std::lock_guard lock(writeMutex_);
    if (groupDepth_ > 0) open_ = {};
    groupDepth_ = 0;
    inFrame_ = false;
    sqlite3_busy_timeout(db_->handle, kCloseWaitMs);
    Save();
    if (!waiting_.Empty())
      LogError(std::string("settings: closing with changes that ") + kFileName + " did not take; they are lost");
  }

  int GetInt(const std::string& key, int def) const override { return cache_->GetInt(key, def); }
  float GetFloat(const std::string& key, float def) const override { return cache_->GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def) const override {
    return cache_->GetString(key, def);
  }
  bool HasKey(const std::string& key) const override { return cache_->HasKey(key); }

  void SetInt(const std::string& key, int value) override {
    std::lock_guard lock(writeMutex_);
    cache_->SetInt(key, value);
    open_.Put(key, {kInt, value});
    Save();
  }
  void SetFloat(const std::string& key, float value) override {
    std::lock_guard lock(writeMutex_);
    cache_->SetFloat(key, value);
    open_.Put(key, {kFloat, value});
    Save();
  }
  void SetString(const std::string& key, const std::string& value) override {
    std::lock_guard lock(writeMutex_);
    if (value.size() > kMaxStringSettingBytes) {
      if (!toldTooLong_)
        LogError("settings: \"" + key + "\" is " + std::to_string(value.size()) + " bytes long, more than " +
                 std::to_string(kMaxStringSettingBytes) + "; not kept (said once)");
      toldTooLong_ = true;
      return;
    }
    cache_->SetString(key, value);
    open_.Put(key, {kString, value});
    Save();
  }
  void DeleteKey(const std::string& key) override {
    std::lock_guard lock(writeMutex_);
    cache_->DeleteKey(key);
    open_.Remove(key);
    Save();
  }
  void DeleteAll() override {
    std::lock_guard lock(writeMutex_);
    cache_->DeleteAll();
    open_.Clear();
    Save();
  }

  bool LosingChanges() const override {
    std::lock_guard lock(writeMutex_);
    return readOnly_ || trouble_ == Trouble::Failed;
  }
  bool SavingDelayed() const override {
    std::lock_guard lock(writeMutex_);
    return !readOnly_ && trouble_ == Trouble::Busy;
  }

  void BeginGroup() override {
    std::lock_guard lock(writeMutex_);
    ++groupDepth_;
  }
  void EndGroup() override {
    std::lock_guard lock(writeMutex_);
    if (groupDepth_ == 0) return;
    --groupDepth_;
    Save();
  }
  void BeginFrame() override {
    std::lock_guard lock(writeMutex_);
    inFrame_ = true;
  }
  void EndFrame() override {
    std::lock_guard lock(writeMutex_);
    inFrame_ = false;
    Save();
  }

 private:
  static constexpr int kCloseWaitMs = 2000;

  bool Holding() const { return inFrame_ || groupDepth_ > 0; }

  // Once neither a frame nor a group holds the latest writes back, they join those still
  // waiting, and all of them are committed together: whole groups only, never part of one.
  void Save() {
    if (Holding()) return;
    waiting_.Absorb(open_);
    if (waiting_.Empty()) return;
    if (readOnly_) {
      waiting_ = {};
      return;
    }
    int rc = Commit(waiting_);
    if (rc == SQLITE_OK) {
      waiting_ = {};
      if (trouble_ != Trouble::None)
        LogInfo("settings: saving works again; the changes held back are saved (commits tried in vain: " +
                std::to_string(failedCommits_) + ")");
      trouble_ = Trouble::None;
      failedCommits_ = 0;
      return;
    }
    // The call has no result to carry the failure, so the log does, once per run of failures.
    // The cache keeps the new values so the game stays consistent meanwhile.
    if (trouble_ == Trouble::None)
      LogError(std::string("settings: could not save the latest changes in ") + kFileName + " (" +
               sqlite3_errstr(rc) + "); they are kept and saved as soon as the file takes them");
    trouble_ = TroubleOf(rc);
    ++failedCommits_;
  }

  // Writes `changes` in one transaction; SQLITE_OK once it has landed, else nothing of it has.
  int Commit(const Changes& changes) {
    int rc = sqlite3_exec(db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && changes.clearFirst) rc = Run(db_->clear);
    for (auto it = changes.keys.begin(); rc == SQLITE_OK && it != changes.keys.end(); ++it) {
      int bound = BindKey(it->second ? db_->put : db_->remove, it->first);
      if (bound == SQLITE_OK && it->second) bound = BindRow(db_->put, *it->second);
      rc = bound == SQLITE_OK ? Run(it->second ? db_->put : db_->remove) : bound;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_->handle, "COMMIT", nullptr, nullptr, nullptr);
    // A failed COMMIT (a lock, a full disk) leaves the transaction open.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_->handle))
      sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

  // Steps a bound statement once and leaves it ready for the next use.
  static int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  static int BindRow(sqlite3_stmt* statement, const Row& row) {
    int rc = sqlite3_bind_text(statement, 2, row.type, -1, SQLITE_STATIC);
    if (rc != SQLITE_OK) return rc;
    if (const int* i = std::get_if<int>(&row.value)) return sqlite3_bind_int64(statement, 3, *i);
    if (const float* f = std::get_if<float>(&row.value)) return sqlite3_bind_double(statement, 3, *f);
    const std::string& text = std::get<std::string>(row.value);
    return sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  std::unique_ptr<Db> db_;
  std::unique_ptr<Settings> cache_;
  // Keeps the cache and the changes in the same order of writes.
  mutable std::mutex writeMutex_;
  Changes open_;     // written since the last point where nothing was held back
  Changes waiting_;  // complete, not yet in the file
  Trouble trouble_ = Trouble::None;
  int failedCommits_ = 0;
  bool readOnly_ = false;
  bool toldTooLong_ = false;
  int groupDepth_ = 0;
  bool inFrame_ = false;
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

// The store's file or one of its journals that is a symbolic link, if any. SQLite would write
// through it to wherever it points, and put the journals beside the target.
std::optional<std::filesystem::path> LinkedFile(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path name = file.string() + suffix;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(name, ec))) return name;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Settings> OpenSqliteSettings(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(dir, ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  // Canonical, so a linked save folder is followed once here and only the store's own files
  // are held to being no links; absolute, so a folder named like "file:..." is never taken
  // for an SQLite URI.
  if (!ec) folder = std::filesystem::canonical(folder, ec);
  if (ec) return Unsaved(folder / kFileName, "the folder: " + ec.message());
  std::filesystem::path file = folder / kFileName;
  if (auto link = LinkedFile(file)) {
    LogError("settings: " + link->string() + " is a symbolic link, which the store never follows; " +
             "changes last only until the game quits");
    return std::make_unique<UnsavedSettings>(MakeMemorySettings());
  }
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
