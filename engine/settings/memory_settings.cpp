// memory_settings.cpp: the settings store held in memory (tests, and the read cache of the SQLite store)
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/settings/settings.h"

namespace mv {
namespace {

class MemorySettings final : public Settings {
 public:
  int GetInt(const std::string& key, int def) const override { return Get<int>(key, def); }
  float GetFloat(const std::string& key, float def) const override { return Get<float>(key, def); }
  std::string GetString(const std::string& key, const std::string& def) const override {
    return Get<std::string>(key, def);
  }

  // Assigning the variant replaces a value of another type, so a key keeps one type.
  void SetInt(const std::string& key, int value) override { Put(key, value); }
  void SetFloat(const std::string& key, float value) override { Put(key, value); }
  void SetString(const std::string& key, const std::string& value) override { Put(key, value); }

  bool HasKey(const std::string& key) const override {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
  }
  void DeleteKey(const std::string& key) override {
    std::lock_guard lock(mutex_);
    values_.erase(key);
  }
  void DeleteAll() override {
    std::lock_guard lock(mutex_);
    values_.clear();
  }

 private:
  using Value = std::variant<int, float, std::string>;

  template <typename T>
  T Get(const std::string& key, const T& def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
  }

  void Put(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(key, std::move(value));
  }

  // Cheap to take when uncontended; keeps a stray call from another thread from tearing the map.
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<Settings> MakeMemorySettings() { return std::make_unique<MemorySettings>(); }

}  // namespace mv
