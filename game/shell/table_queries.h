// table_queries.h: the lookups over the loaded tables that DataManager answers for the screens
#pragma once
#include <optional>
#include <vector>

#include "game/shell/data_table.h"

namespace Framework::Data {

struct TableQueries {
  // Story id → its levels, in level-map order; built anew on every call.
  static OrderedMap<int, std::vector<LevelPtr>> GroupLevel();
  // The chapter's levels; nullopt (and a log line with the id) when it has none.
  static std::optional<std::vector<LevelPtr>> GetLevelListByStory(int story);
  // Null when the id is not in the table.
  static LevelPtr GetLevelById(int id);
  // The lines of one dialogue group in talk-map order; empty when none.
  static std::vector<TalkPtr> GetTalkByTalk(int talkId);
  // Null when the id is not in the table.
  static RolePtr GetRoleById(int id);
};

}  // namespace Framework::Data
