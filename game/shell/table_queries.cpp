// table_queries.cpp: grouping levels by chapter and finding records by id
#include "game/shell/table_queries.h"

#include <string>

#include "engine/core/log.h"

namespace Framework::Data {

// Answers lookups from the loaded DataTable maps, handing out shared record pointers rather than
// copies of the records. GetLevelListByStory builds on GroupLevel, so each chapter query regroups
// the whole level table.
OrderedMap<int, std::vector<LevelPtr>> TableQueries::GroupLevel() {
  OrderedMap<int, std::vector<LevelPtr>> groups;
  for (const auto& [id, record] : DataTable::level) {
    // A level without a story reads as 0 and lands in group 0.
    int storyId = record->GetStoryId();
    if (auto* list = groups.Find(storyId)) {
      list->push_back(record);
    } else {
      groups.Add(storyId, {record});
    }
  }
  return groups;
}

std::optional<std::vector<LevelPtr>> TableQueries::GetLevelListByStory(int story) {
  auto groups = GroupLevel();
  // The groups are local to this call, so moving the list out leaves the table untouched.
  if (auto* list = groups.Find(story)) return std::move(*list);
  mv::LogWarning("=======这个故事没有关卡=======" + std::to_string(story));
  return std::nullopt;
}

LevelPtr TableQueries::GetLevelById(int id) {
  const LevelPtr* record = DataTable::level.Find(id);
  return record ? *record : nullptr;
}

std::vector<TalkPtr> TableQueries::GetTalkByTalk(int talkId) {
  std::vector<TalkPtr> lines;
  for (const auto& [id, record] : DataTable::talk) {
    // Compares the line's dialogue group, not its own id, so several records can match.
    if (record->GetTalkId() == talkId) lines.push_back(record);
  }
  return lines;
}

RolePtr TableQueries::GetRoleById(int id) {
  const RolePtr* record = DataTable::role.Find(id);
  return record ? *record : nullptr;
}

}  // namespace Framework::Data
