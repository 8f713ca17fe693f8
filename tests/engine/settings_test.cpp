// settings_test.cpp: the settings stores: typed values, reopening, damaged files, a killed writer
#include "engine/settings/settings.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/settings/folder_lock.h"
#include "tests/temp_dir.h"

namespace mv {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;


std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

void Set(Settings& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// NaN matches any NaN (SQLite keeps no payload); otherwise equal value and sign, so -0 stays -0.
bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::signbit(a) == std::signbit(b) && a == b;
}

// Every getter sees `value` under its own type and the default under the others.
void ExpectHolds(const Settings& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(store.HasKey(key));
  const int* i = std::get_if<int>(&value);
  const float* f = std::get_if<float>(&value);
  const std::string* s = std::get_if<std::string>(&value);
  EXPECT_EQ(store.GetInt(key, -77), i ? *i : -77);
  float expectedFloat = f ? *f : 6.5f;
  EXPECT_TRUE(SameFloat(store.GetFloat(key, 6.5f), expectedFloat)) << store.GetFloat(key, 6.5f);
  EXPECT_EQ(store.GetString(key, "fallback"), s ? *s : "fallback");
}

void ExpectMissing(const Settings& store, const std::string& key) {
  EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(store.GetInt(key, 3), 3);
  EXPECT_EQ(store.GetFloat(key, 2.5f), 2.5f);
  EXPECT_EQ(store.GetString(key, "none"), "none");
  EXPECT_EQ(store.GetString(key), "");
}

constexpr char kOddBytes[] = "a\0b\xff\n'; DROP TABLE prefs; --";

// The values with edges that matter for storage: limits, float specials, bytes SQLite may mangle.
const std::vector<std::pair<std::string, Value>> kEdgeValues = {
    {"int.zero", 0},
    {"int.min", std::numeric_limits<int>::min()},
    {"int.max", std::numeric_limits<int>::max()},
    {"float.quarter", 0.25f},
    {"float.negzero", -0.0f},
    {"float.tiny", std::numeric_limits<float>::denorm_min()},
    {"float.max", std::numeric_limits<float>::max()},
    {"float.inf", -std::numeric_limits<float>::infinity()},
    {"float.nan", std::numeric_limits<float>::quiet_NaN()},
    {"string.empty", std::string()},
    {"string.text", std::string("Marivelle — niveau 3 ✓")},
    {"string.bytes", std::string(kOddBytes, sizeof kOddBytes - 1)},
    {"", 5},
    {std::string("key\0with nul", 12), std::string("v")},
    {"quote' \"key", 1.5f},
};

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<Settings>(const fs::path&)> open;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }

class SettingsStoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  std::unique_ptr<Settings> Open() { return GetParam().open(dir_.path()); }
  TempDir dir_;
};

TEST_P(SettingsStoreTest, TypedValuesDefaultsAndMismatches) {
  LogCapture log;
  auto store = Open();
  ExpectMissing(*store, "never.set");
  for (const auto& [key, value] : kEdgeValues) Set(*store, key, value);
  for (const auto& [key, value] : kEdgeValues) ExpectHolds(*store, key, value);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
}

TEST_P(SettingsStoreTest, SettingAnotherTypeReplacesTheKey) {
  auto store = Open();
  store->SetInt("volume", 7);
  store->SetInt("volume", 8);
  ExpectHolds(*store, "volume", 8);
  store->SetString("volume", "loud");
  ExpectHolds(*store, "volume", std::string("loud"));
  store->SetFloat("volume", 0.5f);
  ExpectHolds(*store, "volume", 0.5f);
}

TEST_P(SettingsStoreTest, DeleteKeyAndDeleteAll) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "3");
  store->DeleteKey("a");
  store->DeleteKey("not.there");
  ExpectMissing(*store, "a");
  ExpectHolds(*store, "b", 2.0f);
  store->DeleteAll();
  for (const char* key : {"a", "b", "c"}) ExpectMissing(*store, key);
  store->SetInt("a", 4);
  ExpectHolds(*store, "a", 4);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    testing::Values(StoreKind{"Memory", [](const fs::path&) { return MakeMemorySettings(); }},
                    StoreKind{"Sqlite", [](const fs::path& dir) { return OpenSqliteSettings(dir); }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(SqliteSettingsTest, ReopenKeepsEveryWrite) {
  TempDir dir;
  std::map<std::string, std::optional<Value>> expected;  // nullopt: deleted
  {
    auto store = OpenSqliteSettings(dir.path() / "nested" / "folder");
    for (const auto& [key, value] : kEdgeValues) {
      Set(*store, key, value);
      expected[key] = value;
    }
    // A seeded mix of types, replacements and deletes over a small key space.
    std::mt19937 rng(1234);
    for (int n = 0; n < 120; ++n) {
      std::string key = "r" + std::to_string(rng() % 40);
      Value value;
      switch (rng() % 4) {
        case 0:
          value = static_cast<int>(rng());
          break;
        case 1:
          value = std::bit_cast<float>(static_cast<uint32_t>(rng()));
          break;
        case 2:
          value = std::string(rng() % 20, static_cast<char>(rng()));
          break;
        case 3:
          store->DeleteKey(key);
          expected[key] = std::nullopt;
          continue;
      }
      Set(*store, key, value);
      expected[key] = value;
    }
  }
  LogCapture log;
  auto reopened = OpenSqliteSettings(dir.path() / "nested" / "folder");
  for (const auto& [key, value] : expected) {
    if (value)
      ExpectHolds(*reopened, key, *value);
    else
      ExpectMissing(*reopened, key);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();

  reopened->DeleteAll();
  reopened.reset();
  auto cleared = OpenSqliteSettings(dir.path() / "nested" / "folder");
  for (const auto& [key, value] : expected) ExpectMissing(*cleared, key);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> make;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsSetAsideAndAFreshStoreWorks) {
  TempDir dir;
  fs::path file = dir.path() / "prefs.db";
  GetParam().make(file);
  std::string damagedBytes = ReadBytes(file);
  {
    LogCapture log;
    auto store = OpenSqliteSettings(dir.path());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    EXPECT_TRUE(log.Contains("damaged")) << log.Text();
    EXPECT_TRUE(log.Contains("set aside as prefs.db.damaged-")) << log.Text();
    ExpectMissing(*store, "k1");
    store->SetInt("fresh", 9);
  }
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().starts_with("prefs.db.damaged-")) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the set-aside file differs from the damaged one";

  LogCapture log;
  auto reopened = OpenSqliteSettings(dir.path());
  ExpectHolds(*reopened, "fresh", 9);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
}

constexpr const char* kRows =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
    "  INSERT INTO prefs SELECT 'k' || i, 'string', hex(randomblob(60)) FROM n;";

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    testing::Values(
        Damage{"NotSqlite", [](const fs::path& f) { WriteBytes(f, "{\"volume\": 3}\nnot a database\n"); }},
        // A sound header over garbage pages: only the integrity check can tell.
        Damage{"GarbagePages",
               [](const fs::path& f) {
                 RunSql(f, kRows);
                 WriteBytes(f, std::string(4096, '\x5a'), 3 * 4096);
               }},
        Damage{"ForeignLayout", [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs(name, data);"); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(SqliteSettingsTest, UnusableFolderFallsBackToMemory) {
  TempDir dir;
  fs::path notAFolder = dir.path() / "file";
  WriteBytes(notAFolder, "x");
  LogCapture log;
  auto store = OpenSqliteSettings(notAFolder);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
  store->SetInt("a", 1);
  ExpectHolds(*store, "a", 1);
  EXPECT_EQ(ReadBytes(notAFolder), "x");
}

// Makes `dir` unwritable for this process (chmod, or the immutable flag for root, whom
// permissions do not stop); false where neither works.
bool MakeUnwritable(const fs::path& dir, bool unwritable) {
  std::string flag = unwritable ? "+i" : "-i";
  if (geteuid() == 0)
    return std::system(("chattr " + flag + " '" + dir.string() + "' 2>/dev/null").c_str()) == 0;
  fs::permissions(dir, unwritable ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
  return true;
}

// A saved game in a folder that cannot be written is shown, played on in memory, reported as
// not saving, and the file is left exactly as it was.
TEST(SqliteSettingsTest, AnUnwritableFolderShowsTheSavedGameAndNeverWritesOverIt) {
  TempDir dir;
  fs::path folder = dir.path() / "save";
  {
    auto store = OpenSqliteSettings(folder);
    store->SetInt("PassLeveKey11", 12);
    store->SetString("CurTimeKey", "2026-12-24 08:00:00");
    EXPECT_FALSE(store->LosingChanges());
  }
  std::string before = ReadBytes(folder / "prefs.db");
  if (!MakeUnwritable(folder, true)) GTEST_SKIP() << "cannot make a folder unwritable here";
  {
    LogCapture log;
    auto store = OpenSqliteSettings(folder);
    EXPECT_TRUE(store->LosingChanges());
    EXPECT_EQ(store->GetInt("PassLeveKey11"), 12);
    EXPECT_EQ(store->GetString("CurTimeKey"), "2026-12-24 08:00:00");
    store->SetInt("PassLeveKey11", 13);
    EXPECT_EQ(store->GetInt("PassLeveKey11"), 13);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
  }
  MakeUnwritable(folder, false);
  EXPECT_EQ(ReadBytes(folder / "prefs.db"), before);
  EXPECT_EQ(OpenSqliteSettings(folder)->GetInt("PassLeveKey11"), 12);
}

bool ReadIndex(int fd, int& index) {
  char* out = reinterpret_cast<char*>(&index);
  size_t got = 0;
  while (got < sizeof index) {
    ssize_t n = read(fd, out + got, sizeof index - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// What a writer killed with SIGKILL had reported before it died.
struct Killed {
  int reports = 0;       // read before the kill
  int last = -1;         // the last index reported, including reports read after the kill
  bool inOrder = true;   // reports came as 0, 1, 2, ...
  bool bySigkill = false;
};

// Forks a writer that calls write(i) for i = 0, 1, ... and reports each i once it returned;
// kills it after `reportsBeforeKill` reports and a further `delayUs`.
Killed RunAndKill(int reportsBeforeKill, int delayUs, const std::function<void(int)>& writeOne) {
  Killed out;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return out;
  pid_t child = fork();
  if (child < 0) return out;
  if (child == 0) {
    close(pipeFds[0]);
    for (int i = 0; i < 1000000; ++i) {
      writeOne(i);
      if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
  }
  close(pipeFds[1]);
  int index = 0;
  // Generous bound so a stuck child fails the test instead of hanging it.
  pollfd wait{pipeFds[0], POLLIN, 0};
  while (out.reports < reportsBeforeKill && poll(&wait, 1, 20000) > 0 && ReadIndex(pipeFds[0], index)) {
    out.inOrder = out.inOrder && index == out.last + 1;
    out.last = index;
    ++out.reports;
  }
  if (delayUs > 0) usleep(static_cast<useconds_t>(delayUs));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  out.bySigkill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // Reports sent between the last read and the kill are returned writes too.
  while (ReadIndex(pipeFds[0], index)) out.last = index;
  close(pipeFds[0]);
  return out;
}

// A writer killed mid-stream loses nothing it was told is written.
TEST(SqliteSettingsTest, WritesThatReturnedSurviveSigkill) {
  constexpr int kReportsBeforeKill = 300;
  TempDir dir;
  std::unique_ptr<Settings> writer;
  Killed killed = RunAndKill(kReportsBeforeKill, 0, [&](int i) {
    if (!writer) writer = OpenSqliteSettings(dir.path());
    writer->SetInt("k" + std::to_string(i), i);
  });
  ASSERT_GE(killed.reports, kReportsBeforeKill) << "the writer stopped early";
  EXPECT_TRUE(killed.inOrder);
  EXPECT_TRUE(killed.bySigkill);
  int last = killed.last;

  LogCapture log;
  auto store = OpenSqliteSettings(dir.path());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
  int lost = 0;
  for (int i = 0; i <= last; ++i) {
    if (store->GetInt("k" + std::to_string(i), -1) != i) ++lost;
  }
  EXPECT_EQ(lost, 0) << "of " << last + 1 << " returned writes";
  // Only the write in flight at the kill may have landed unreported.
  EXPECT_FALSE(store->HasKey("k" + std::to_string(last + 2)));
  std::string inFlight = "k" + std::to_string(last + 1);
  if (store->HasKey(inFlight)) {
    EXPECT_EQ(store->GetInt(inFlight), last + 1);
  }
}

// Grouped writes land together or not at all, wherever a kill falls: a purchaser pays and
// then takes the item, with a pause in between so kills land inside groups too.
TEST(SqliteSettingsTest, AGroupOfWritesSurvivesAKillWholeOrNotAtAll) {
  constexpr int kStart = 100000, kPrice = 7;
  for (int reportsBeforeKill : {1, 5, 17, 40}) {
    TempDir dir;
    Killed killed = RunAndKill(reportsBeforeKill, 150 * reportsBeforeKill % 400, [&](int i) {
      if (i == 0) InstallPrefs(OpenSqliteSettings(dir.path()));
      PrefsTransaction purchase;
      Prefs().SetInt("money", kStart - kPrice * (i + 1));
      usleep(300);
      Prefs().SetInt("item" + std::to_string(i), 1000);
    });
    ASSERT_EQ(killed.reports, reportsBeforeKill) << "the writer stopped early";

    auto store = OpenSqliteSettings(dir.path());
    int owned = 0;
    while (store->HasKey("item" + std::to_string(owned))) ++owned;
    EXPECT_GE(owned, reportsBeforeKill);
    EXPECT_FALSE(store->HasKey("item" + std::to_string(owned + 1)));
    EXPECT_EQ(store->GetInt("money", kStart), kStart - kPrice * owned)
        << "money and items disagree after a kill with " << owned << " items owned";
  }
}

TEST(SqliteSettingsTest, NestedGroupsCommitAtTheOutermostEnd) {
  TempDir dir;
  InstallPrefs(OpenSqliteSettings(dir.path()));
  {
    PrefsTransaction outer;
    Prefs().SetInt("a", 1);
    {
      PrefsTransaction inner;
      Prefs().SetInt("b", 2);
    }
    EXPECT_EQ(Prefs().GetInt("b"), 2);  // reads inside a group see its writes
  }
  InstallPrefs(nullptr);
  auto reopened = OpenSqliteSettings(dir.path());
  EXPECT_EQ(reopened->GetInt("a"), 1);
  EXPECT_EQ(reopened->GetInt("b"), 2);
}

// A clear is one change like any other: what is written after it, in later commits, stays.
TEST(SqliteSettingsTest, WritesAfterAClearAreKept) {
  TempDir dir;
  {
    auto store = OpenSqliteSettings(dir.path());
    store->SetInt("old", 1);
    store->DeleteAll();
    store->SetInt("a", 2);
    store->BeginFrame();
    store->SetInt("b", 3);
    store->EndFrame();
  }
  auto reopened = OpenSqliteSettings(dir.path());
  EXPECT_FALSE(reopened->HasKey("old"));
  EXPECT_EQ(reopened->GetInt("a"), 2);
  EXPECT_EQ(reopened->GetInt("b"), 3);
}

// A second copy of the game on a held save folder says so and leaves the store untouched;
// a screenshot may still look.
TEST(FolderLockTest, ASecondCopyOnTheSameFolderStopsWithoutTouchingTheStore) {
  TempDir dir;
  auto held = FolderLock::Acquire(dir.path());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(FolderLock::Acquire(dir.path()), nullptr);

  std::string script = (dir.path() / "wait.txt").string();
  std::ofstream(script) << "launch\nwait 1\n";
  std::string run = std::string(MARIVELLE_BINARY) + " --headless --script " + script + " --prefs " +
                    dir.path().string() + " 2>" + (dir.path() / "err.txt").string();
  int status = std::system(run.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  std::ifstream err(dir.path() / "err.txt");
  std::string message((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(message.find("already running"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.db"));

  std::string shot = std::string(MARIVELLE_BINARY) + " --screenshot " + (dir.path() / "s.png").string() +
                     " --open UI/StartUI --prefs " + dir.path().string() + " 2>/dev/null";
  EXPECT_EQ(std::system(shot.c_str()), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.db"));

  held.reset();
  EXPECT_NE(FolderLock::Acquire(dir.path()), nullptr);  // released with its holder
}

// The game stops with status 3 and says why whenever it cannot hold its save folder: another
// copy holds it, or the lock cannot be taken at all.
TEST(FolderLockTest, AFolderThatCannotBeHeldStopsTheGameWithItsReason) {
  struct Case {
    const char* why;
    std::function<std::unique_ptr<FolderLock>(const fs::path&)> block;
    const char* message;
  };
  const Case cases[] = {
      {"held by another copy", [](const fs::path& dir) { return FolderLock::Acquire(dir); }, "already running"},
      {"lock file is a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "prefs.lock");
         return nullptr;
       },
       "cannot lock the save folder"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto held = c.block(dir.path());
    std::string why;
    EXPECT_EQ(FolderLock::Acquire(dir.path(), &why), nullptr) << c.why;
    EXPECT_NE(why.find(c.message), std::string::npos) << why;

    std::string script = (dir.path() / "wait.txt").string();
    std::ofstream(script) << "launch\nwait 1\n";
    std::string run = std::string(MARIVELLE_BINARY) + " --headless --script " + script + " --prefs " +
                      dir.path().string() + " 2>" + (dir.path() / "err.txt").string();
    int status = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << c.why << ": " << status;
    EXPECT_NE(ReadBytes(dir.path() / "err.txt").find(c.message), std::string::npos)
        << c.why << ": " << ReadBytes(dir.path() / "err.txt");
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.db")) << c.why;
  }
}

}  // namespace
}  // namespace mv
