// settings.h: the key-value settings store (string key -> int, float or string)
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace mv {

// The longest string a store that keeps the game takes: a longer one is refused (logged once a
// run), and one found in a saved file is left out when the file is read (logged once).
constexpr std::size_t kMaxStringSettingBytes = 1 << 20;

// Each key holds one type. A getter returns the default when the key is missing or holds
// another type; it sees every write made so far, durable or not (but a string past
// kMaxStringSettingBytes).
//
// Nothing the player has seen is lost: whatever a shown frame could display is durable by the
// time that frame is shown. The frame loop calls BeginFrame once a frame's input is read and
// EndFrame just before the frame is drawn; the writes in between are held back and made
// durable in one commit at EndFrame, so a kill keeps all of a frame's writes or none. Nothing
// is held while input is read or between frames, so a quit, a pause (minimised, in the
// background) or a loss of focus finds every write durable. Outside a frame (start-up, tests,
// tools, work the frame does before its input or after its draw) a write is durable when the
// call returns. A store closed inside a frame (the process exits from a handler) makes the
// frame's writes durable then, unless a group is open: then none of them lands, and none was
// shown. All of this holds while the storage takes the writes; when it cannot (see
// SavingDelayed, LosingChanges) a store keeps them whole in memory and commits them at a
// later commit point, never part of a group.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Writes between BeginGroup and the matching EndGroup are committed together when the
  // outermost group ends, or inside a frame with the rest of the frame: a kill in between
  // loses all of them, never some. Groups nest, in each other and in frames.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}

  // The frame loop's bracket around one frame (see above). EndFrame outside a frame does
  // nothing. A group open across a frame's end holds that frame's writes back with its own
  // until it ends, as it must stay whole; groups are scopes that never span frames.
  virtual void BeginFrame() {}
  virtual void EndFrame() {}

  // How saving goes, for the game to tell the player; any store may report either, and both
  // change only where a commit is tried (a write outside a frame, a group's or a frame's end).
  // True when this store is meant to keep the game but cannot write it: changes may last only
  // until the game quits (a read-only folder, a full disk, an I/O error; a store that retries
  // clears it once a whole commit lands).
  virtual bool LosingChanges() const { return false; }
  // True when the latest changes wait, whole and in memory, for the storage to be free (another
  // program holds it): they will be saved without the player doing anything. Cleared once
  // they land.
  virtual bool SavingDelayed() const { return false; }
};

// A store that hands every call to another; a wrapper overrides only what it changes.
class ForwardingSettings : public Settings {
 public:
  explicit ForwardingSettings(std::unique_ptr<Settings> inner) : inner_(std::move(inner)) {}
  int GetInt(const std::string& key, int def = 0) const override { return inner_->GetInt(key, def); }
  float GetFloat(const std::string& key, float def = 0.0f) const override { return inner_->GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def = "") const override {
    return inner_->GetString(key, def);
  }
  void SetInt(const std::string& key, int value) override { inner_->SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override { inner_->SetFloat(key, value); }
  void SetString(const std::string& key, const std::string& value) override { inner_->SetString(key, value); }
  bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
  void DeleteKey(const std::string& key) override { inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  void BeginGroup() override { inner_->BeginGroup(); }
  void EndGroup() override { inner_->EndGroup(); }
  void BeginFrame() override { inner_->BeginFrame(); }
  void EndFrame() override { inner_->EndFrame(); }
  bool LosingChanges() const override { return inner_->LosingChanges(); }
  bool SavingDelayed() const override { return inner_->SavingDelayed(); }

 private:
  std::unique_ptr<Settings> inner_;
};

// A scope whose writes to the store commit together, durably before the scope ends (inside
// a frame, with the frame):
//   { mv::PrefsTransaction buy; ChangeMoney(-price); Prefs().SetInt(itemKey, BOUGHT); }
class PrefsTransaction {
 public:
  PrefsTransaction();
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

 private:
  Settings& store_;
};

// The store in `dir`/prefs.db (the folder is created). A damaged file is set aside and
// logged, and a fresh store is returned. A file that can be read but not written (a read-only
// folder, a full disk) is read into a store that keeps changes in memory only and never
// writes over the file.
std::unique_ptr<Settings> OpenSqliteSettings(const std::filesystem::path& dir);
std::unique_ptr<Settings> MakeMemorySettings();
#ifdef __EMSCRIPTEN__
// A web page's store: every key in the page's saved record of that name (IndexedDB).
std::unique_ptr<Settings> OpenBrowserSettings(const std::string& item);
#endif
// $XDG_DATA_HOME/marivelle, or ~/.local/share/marivelle.
std::filesystem::path DefaultSettingsDir();

// The store the game uses; an in-memory one until a store is installed.
Settings& Prefs();
void InstallPrefs(std::unique_ptr<Settings> store);

}  // namespace mv
