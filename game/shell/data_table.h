// data_table.h: the six data tables, read once from the packaged resources into static maps
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/shell/table_records.h"

namespace Framework::Data {

// A map that enumerates in insertion order; adding a key that is already there changes nothing,
// so the first row of an id wins.
template <typename K, typename T>
class OrderedMap {
 public:
  using Entry = std::pair<K, T>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // False (and the value dropped) when the key is already present.
  bool Add(const K& key, T value) {
    if (index_.count(key) != 0) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  // Null when absent.
  const T* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  T* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

using TeaPtr = std::shared_ptr<TeaTemplate>;  // the tea catalogue rewrites the runtime fields
using StoryPtr = std::shared_ptr<const StoryTemplate>;
using LevelPtr = std::shared_ptr<const LevelTemplate>;
using RolePtr = std::shared_ptr<const RoleTemplate>;
using BuyPtr = std::shared_ptr<const BuyTemplate>;
using TalkPtr = std::shared_ptr<const TalkTemplate>;

class DataTable {
 public:
  static inline const std::string teaName = "tea";
  static inline const std::string storyName = "story";
  static inline const std::string levelName = "level";
  static inline const std::string roleName = "role";
  static inline const std::string buyName = "buy";
  static inline const std::string talkName = "talk";

  // id → record, in file order, first row of an id only. The records live for the whole run.
  static inline OrderedMap<int, TeaPtr> tea;
  static inline OrderedMap<int, StoryPtr> story;
  static inline OrderedMap<int, LevelPtr> level;
  static inline OrderedMap<int, RolePtr> role;
  static inline OrderedMap<int, BuyPtr> buy;
  static inline OrderedMap<int, TalkPtr> talk;

  // Every record of the JSON tables in file order, duplicates included.
  static inline std::vector<StoryPtr> _story;
  static inline std::vector<LevelPtr> _level;
  static inline std::vector<BuyPtr> _buy;
  static inline std::vector<TalkPtr> _talk;

  // Table name → its text, nullopt when the resource is missing.
  using TextSource = std::function<std::optional<std::string>(const std::string& name)>;

  // Loads tea, story, level, role, buy, talk in that order from "Data/" + name. A missing table
  // is logged and skipped. A bad record (a number that does not parse, where a field may be
  // empty an empty one reads 0) is logged by table, record and column and skipped; a bad text
  // alone is left empty; the rest loads. False when anything was bad.
  static bool LoadTextAsset();
  static bool LoadTextAsset(const TextSource& source);
  // Logs each visit of the buy table that names a dialogue group without lines.
  static void ReportTalkGroupsWithoutLines();

  // Empties every map and list (tests).
  static void Reset();

  // Set once loading starts, cleared by Reset: DataManager loads the shipped tables while it is
  // false, so emptied tables come back and loaded ones are never read twice.
  static inline bool loaded = false;
};

}  // namespace Framework::Data
