// browser_settings.cpp: the settings store of a web page, one localStorage item holding every key
//
// localStorage writes synchronously, so a write is durable when the call returns, as the store
// promises; keeping the whole store in one item makes every write, and every group, atomic.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

// Returns null both when the item does not exist and when the browser throws on access to storage.
// Otherwise the text is a NUL-terminated UTF-8 copy from malloc, which the caller must free.
EM_JS(char*, mv_storage_read, (const char* item), {
  let text = null;
  try { text = window.localStorage.getItem(UTF8ToString(item)); } catch (e) {}
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, mv_storage_write, (const char* item, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;  // storage turned off, or full
  }
});

namespace mv {
namespace {

// BeginFrame and EndFrame keep their empty defaults, so only groups hold writes back; a write
// outside a group goes to localStorage at once, even in mid-frame.
class BrowserSettings final : public Settings {
 public:
  explicit BrowserSettings(std::string item) : item_(std::move(item)) {
    char* text = mv_storage_read(item_.c_str());
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    // With exceptions off, a failed parse gives a discarded value, which is not an object either,
    // so broken text and JSON of another shape both end here. The stored text stays until the next
    // Save replaces it.
    if (!doc.is_object()) {
      LogError("settings: the saved game in localStorage is damaged; starting afresh");
      return;
    }
    for (auto& [key, v] : doc.items()) {
      // An entry is a pair of type tag and value, such as "coins": ["i", 5]. Entries of another
      // form are skipped, and so vanish from the item at the next Save, which rewrites it from
      // values_.
      if (!v.is_array() || v.size() != 2 || !v[0].is_string()) continue;
      const std::string& type = v[0].get_ref<const std::string&>();
      if (type == "i" && v[1].is_number_integer()) values_[key] = v[1].get<int>();
      else if (type == "f" && v[1].is_number()) values_[key] = v[1].get<float>();
      else if (type == "s" && v[1].is_string()) values_[key] = v[1].get<std::string>();
    }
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
    if (values_.erase(key)) Save();
  }
  void DeleteAll() override {
    values_.clear();
    Save();
  }
  void BeginGroup() override { ++depth_; }
  void EndGroup() override {
    // Begin, Begin, Set, End, End takes depth_ through 1, 2, 1, 0 and saves once, at the last End.
    // A group without changes writes nothing, and an unmatched End is ignored.
    if (depth_ > 0 && --depth_ == 0 && pending_) Save();
  }
  bool LosingChanges() const override { return losing_; }

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T Get(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
  }
  // The map changes before the write, so getters see the new value even inside a group or when the
  // browser refuses it.
  void Put(const std::string& key, Value value) {
    values_[key] = std::move(value);
    Save();
  }

  void Save() {
    if (depth_ > 0) {
      pending_ = true;
      return;
    }
    // Cleared whatever the outcome: a refused write is not retried by itself, but the next Save
    // carries its changes too, as it writes the whole map.
    pending_ = false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
      if (auto* i = std::get_if<int>(&v)) doc[key] = {"i", *i};
      else if (auto* f = std::get_if<float>(&v)) doc[key] = {"f", *f};
      else doc[key] = {"s", std::get<std::string>(v)};
    }
    bool ok = mv_storage_write(item_.c_str(), doc.dump().c_str()) != 0;
    // Logged only on the first of a run of refusals; a later success resets losing_.
    if (!ok && !losing_) LogError("settings: the browser refused to store the game; changes last until the page closes");
    losing_ = !ok;
  }

  std::string item_;
  std::map<std::string, Value> values_;
  int depth_ = 0;
  bool pending_ = false, losing_ = false;
};

}  // namespace

std::unique_ptr<Settings> OpenBrowserSettings(const std::string& item) {
  return std::make_unique<BrowserSettings>(item);
}

}  // namespace mv
#endif
