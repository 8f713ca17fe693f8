// browser_settings.cpp: the settings store of a web page, every key in one IndexedDB record
//
// The page (web/storage.js) reads the record once before the game starts and hands it over as
// text; each commit here writes the whole store back in one IndexedDB transaction with strict
// durability, which the browser flushes to disk before it reports the transaction complete.
// localStorage would be simpler but is written to disk lazily: a kill loses seconds of play.
// A frame's writes, and a group's, are held and committed together, as the SQLite store does,
// so a kill keeps all of them or none.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

// The saved record as the page read it before the game started, or null for none.
EM_JS(char*, mv_saves_read_prefs, (const char* record), {
  const text = Module.saves ? Module.saves.read(UTF8ToString(record)) : null;
  if (typeof text !== 'string') return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Starts one durable transaction with the whole store; 0 when the page has no storage.
EM_JS(int, mv_saves_commit_prefs, (const char* record, const char* text), {
  return Module.saves && Module.saves.write(UTF8ToString(record), UTF8ToString(text)) ? 1 : 0;
});

// Whether the last commit failed or commits are taking too long to land.
EM_JS(int, mv_saves_failing, (), { return Module.saves && !Module.saves.failing() ? 0 : 1; });

namespace mv {
namespace {

class BrowserSettings final : public Settings {
 public:
  explicit BrowserSettings(std::string record) : record_(std::move(record)) {
    char* text = mv_saves_read_prefs(record_.c_str());
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!doc.is_object()) {
      LogError("settings: the saved game in the browser is damaged; starting afresh");
      return;
    }
    for (auto& [key, v] : doc.items()) {
      if (!v.is_array() || v.size() != 2 || !v[0].is_string()) continue;
      const std::string& type = v[0].get_ref<const std::string&>();
      if (type == "i" && v[1].is_number_integer()) values_[key] = v[1].get<int>();
      else if (type == "f" && v[1].is_number()) values_[key] = v[1].get<float>();
      else if (type == "s" && v[1].is_string()) values_[key] = v[1].get<std::string>();
    }
  }

  // A frame cut short outside any group keeps its writes; a group cut short lands not at all.
  ~BrowserSettings() override {
    inFrame_ = false;
    CommitHeld();
  }

  int GetInt(const std::string& key, int def) const override { return Get<int>(key, def); }
  float GetFloat(const std::string& key, float def) const override { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) const override {
    return Get<std::string>(key, def);
  }
  void SetInt(const std::string& key, int value) override { Put(key, value); }
  void SetFloat(const std::string& key, float value) override { Put(key, value); }
  void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
  bool HasKey(const std::string& key) const override { return values_.contains(key); }
  void DeleteKey(const std::string& key) override {
    if (values_.erase(key)) Changed();
  }
  void DeleteAll() override {
    values_.clear();
    Changed();
  }

  void BeginGroup() override { ++groupDepth_; }
  void EndGroup() override {
    if (groupDepth_ == 0) return;
    --groupDepth_;
    CommitHeld();
  }
  void BeginFrame() override { inFrame_ = true; }
  void EndFrame() override {
    inFrame_ = false;
    CommitHeld();
  }

  // Asked of the page each time: a transaction fails, or stalls, long after the write returned.
  bool LosingChanges() const override { return refused_ || mv_saves_failing() != 0; }

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
  }
  void Put(const std::string& key, Value value) {
    values_[key] = std::move(value);
    Changed();
  }

  bool Holding() const { return inFrame_ || groupDepth_ > 0; }

  void Changed() {
    held_ = true;
    CommitHeld();
  }

  // Writes the whole store once neither a frame nor a group holds the writes back.
  void CommitHeld() {
    if (!held_ || Holding()) return;
    held_ = false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
      if (auto* i = std::get_if<int>(&v)) doc[key] = {"i", *i};
      else if (auto* f = std::get_if<float>(&v)) doc[key] = {"f", *f};
      else doc[key] = {"s", std::get<std::string>(v)};
    }
    bool started = mv_saves_commit_prefs(record_.c_str(), doc.dump().c_str()) != 0;
    if (!started && !refused_) LogError("settings: the browser refused to store the game; changes last until the page closes");
    refused_ = !started;
  }

  std::string record_;
  std::map<std::string, Value> values_;
  int groupDepth_ = 0;
  bool inFrame_ = false, held_ = false, refused_ = false;
};

}  // namespace

std::unique_ptr<Settings> OpenBrowserSettings(const std::string& record) {
  return std::make_unique<BrowserSettings>(record);
}

}  // namespace mv
#endif
