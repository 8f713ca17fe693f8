// table_records.h: the six record types of the data tables and the integer rule they share
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Framework::Data {

// Optionally signed decimal digits with optional white space (space, \t, \n, \v, \f, \r) around
// them, within the signed 32-bit range. Anything else is nullopt.
std::optional<int> ParseTableInt(std::string_view text);

// A field of a JSON table: absent when the member was not in the object.
using TableField = std::optional<std::string>;

// Absent or empty reads as 0; otherwise the parsed text. Loaded records have been checked, so a
// malformed value only reaches this from hand-built records: it logs and reads as 0.
int FieldInt(const TableField& field);
// Without the absent/empty check (level and talk ids): absent, empty or malformed log and read 0.
int FieldIntStrict(const TableField& field);

// One grade of one tea ("tea" table, comma-separated).
struct TeaTemplate {
  int id = 0;
  int type = 0;
  std::string name;
  int level = 0;
  int cost = 0;
  int price = 0;
  std::string icon;
  int condition = 0;
  int upGrade = 0;
  // Not in the file: filled by the tea catalogue each time it computes the current rows.
  int curGrade = 0;
  int curBuyNum = 0;
  bool isCanBuy = false;
};

// One character ("role" table, comma-separated).
struct RoleTemplate {
  int id = 0;
  std::string name;
  std::string icon;
  int index = 0;
};

// One story chapter ("story" table, JSON).
struct StoryTemplate {
  TableField id, levelNum, name, title, content;
  int getLevelNum() const { return FieldInt(levelNum); }
};

// One level ("level" table, JSON).
struct LevelTemplate {
  TableField id, nextId, story, prefab, title, result, hint;
  int GetId() const { return FieldIntStrict(id); }
  int GetNextId() const { return FieldInt(nextId); }
  int GetStoryId() const { return FieldInt(story); }
};

// One customer visit of the tea shop script ("buy" table, JSON).
struct BuyTemplate {
  TableField id, role1, role2, role3, talk1, talk2, talk3;
  int GetId() const { return FieldInt(id); }
  int GetRole1() const { return FieldInt(role1); }
  int GetRole2() const { return FieldInt(role2); }
  int GetRole3() const { return FieldInt(role3); }
  int GetTalk1() const { return FieldInt(talk1); }
  int GetTalk2() const { return FieldInt(talk2); }
  int GetTalk3() const { return FieldInt(talk3); }
};

// One dialogue line ("talk" table, JSON).
struct TalkTemplate {
  TableField id, talk, role, content, end;
  int GetId() const { return FieldIntStrict(id); }
  int GetTalkId() const { return FieldInt(talk); }
  int GetRoleId() const { return FieldInt(role); }
  int GetEnd() const { return FieldInt(end); }
};

}  // namespace Framework::Data
