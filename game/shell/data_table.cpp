// data_table.cpp: reading the comma-separated and JSON tables into DataTable's maps and lists
//
// The JSON text itself is read in data_table_json.cpp, so this unit stays free of json.hpp.
#include "game/shell/data_table.h"

#include <charconv>
#include <set>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/shell/data_table_json.h"

namespace Framework::Data {
namespace {

bool IsTableSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<int> ParseTableInt(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsTableSpace(text[begin])) ++begin;
  while (end > begin && IsTableSpace(text[end - 1])) --end;
  std::string_view body = text.substr(begin, end - begin);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return std::nullopt;
  // Parse the magnitude wide so that -2147483648 fits and anything larger is caught.
  std::uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (ec != std::errc() || ptr != body.data() + body.size()) return std::nullopt;
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  if (magnitude > limit) return std::nullopt;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

int FieldInt(const TableField& field) {
  if (!field || field->empty()) return 0;
  return FieldIntStrict(field);
}

int FieldIntStrict(const TableField& field) {
  if (auto value = field ? ParseTableInt(*field) : std::nullopt) return *value;
  mv::LogError("DataTable: not an integer: " + (field ? Quoted(*field) : std::string("(absent)")));
  return 0;
}

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsBlank(std::string_view row) {
  for (char c : row) {
    if (!IsTableSpace(c)) return false;
  }
  return true;
}

// One comma-separated row being read; reports the first bad cell by table, line and column.
class CsvRow {
 public:
  CsvRow(const std::string& table, std::size_t line, std::vector<std::string_view> cells)
      : table_(table), line_(line), cells_(std::move(cells)) {}

  // False (logged) when the cell is not an integer: the record is then skipped, since a
  // number read as 0 would be a price, a cost or a threshold of 0.
  bool Int(std::size_t column, const char* field, int& out) const {
    auto value = ParseTableInt(cells_[column]);
    out = value.value_or(0);
    if (!value) {
      mv::LogError("DataTable: " + table_ + " line " + std::to_string(line_) + ", column " +
                   std::to_string(column + 1) + " (" + field + "): " + Quoted(cells_[column]) +
                   " is not an integer; record skipped");
    }
    return value.has_value();
  }
  void Text(std::size_t column, std::string& out) const { out = std::string(cells_[column]); }

 private:
  const std::string& table_;
  std::size_t line_;
  std::vector<std::string_view> cells_;
};

// Rows end at CR, LF or CR LF (the tables are written with CR; an editor may save LF).
std::vector<std::string_view> SplitRows(std::string_view text) {
  std::vector<std::string_view> rows;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    rows.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return rows;
}

// A row with too few cells or a bad cell is skipped, logged; every other row is read. False
// when anything was bad.
template <typename Record, typename Map, typename Fill>
bool LoadCsv(const std::string& table, const std::string& text, std::size_t cellCount, Map& map,
             Fill fill) {
  std::vector<std::string_view> rows = SplitRows(text);
  bool clean = true;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string_view> cells = Split(rows[r], ',');
    // A blank row (the end of the file) is no record.
    if (cells[0].empty() || IsBlank(rows[r])) continue;
    if (cells.size() < cellCount) {
      mv::LogError("DataTable: " + table + " line " + std::to_string(r + 1) + " has " +
                   std::to_string(cells.size()) + " cells, " + std::to_string(cellCount) +
                   " needed; record skipped");
      clean = false;
      continue;
    }
    auto record = std::make_shared<Record>();
    CsvRow row(table, r + 1, std::move(cells));
    if (!row.Int(0, "id", record->id)) {
      clean = false;
      continue;
    }
    if (!fill(row, *record)) {
      clean = false;
      continue;
    }
    int id = record->id;
    map.Add(id, std::move(record));
  }
  return clean;
}

bool FillTea(const CsvRow& row, TeaTemplate& t) {
  row.Text(2, t.name);
  row.Text(6, t.icon);
  // Every cell is read (and each bad one logged), not only up to the first bad one.
  bool ok = row.Int(1, "type", t.type);
  ok = row.Int(3, "level", t.level) && ok;
  ok = row.Int(4, "cost", t.cost) && ok;
  ok = row.Int(5, "price", t.price) && ok;
  ok = row.Int(7, "condition", t.condition) && ok;
  return row.Int(8, "upGrade", t.upGrade) && ok;
}

bool FillRole(const CsvRow& row, RoleTemplate& r) {
  row.Text(1, r.name);
  row.Text(2, r.icon);
  return row.Int(3, "index", r.index);
}

template <typename Record>
struct FieldSpec {
  const char* name;
  TableField Record::*member;
  FieldKind kind;
};

// The key is the record's first field. The records read before a bad one stay.
template <typename Record>
bool LoadJson(const std::string& table, const std::string& text,
              const std::vector<FieldSpec<Record>>& fields,
              std::vector<std::shared_ptr<const Record>>& list,
              OrderedMap<int, std::shared_ptr<const Record>>& map) {
  std::vector<JsonColumn> columns;
  for (const FieldSpec<Record>& field : fields) columns.push_back({field.name, field.kind});
  std::vector<std::vector<TableField>> rows;
  bool ok = ReadJsonTable(table, text, columns, rows);
  for (auto& row : rows) {
    auto record = std::make_shared<Record>();
    for (std::size_t c = 0; c < fields.size(); ++c) (*record).*(fields[c].member) = std::move(row[c]);
    int key = FieldInt((*record).*(fields.front().member));
    list.push_back(record);
    map.Add(key, std::move(record));
  }
  return ok;
}

const std::vector<FieldSpec<StoryTemplate>> kStoryFields = {
    {"id", &StoryTemplate::id, FieldKind::StrictInt},
    {"levelNum", &StoryTemplate::levelNum, FieldKind::Int},
    {"name", &StoryTemplate::name, FieldKind::Text},
    {"title", &StoryTemplate::title, FieldKind::Text},
    {"content", &StoryTemplate::content, FieldKind::Text},
};

const std::vector<FieldSpec<LevelTemplate>> kLevelFields = {
    {"id", &LevelTemplate::id, FieldKind::StrictInt},
    {"nextId", &LevelTemplate::nextId, FieldKind::Int},
    {"story", &LevelTemplate::story, FieldKind::Int},
    {"prefab", &LevelTemplate::prefab, FieldKind::Text},
    {"title", &LevelTemplate::title, FieldKind::Text},
    {"result", &LevelTemplate::result, FieldKind::Text},
    {"hint", &LevelTemplate::hint, FieldKind::Text},
};

const std::vector<FieldSpec<BuyTemplate>> kBuyFields = {
    {"id", &BuyTemplate::id, FieldKind::Int},
    {"role1", &BuyTemplate::role1, FieldKind::Int},
    {"role2", &BuyTemplate::role2, FieldKind::Int},
    {"role3", &BuyTemplate::role3, FieldKind::Int},
    {"talk1", &BuyTemplate::talk1, FieldKind::Int},
    {"talk2", &BuyTemplate::talk2, FieldKind::Int},
    {"talk3", &BuyTemplate::talk3, FieldKind::Int},
};

const std::vector<FieldSpec<TalkTemplate>> kTalkFields = {
    {"id", &TalkTemplate::id, FieldKind::StrictInt},
    {"talk", &TalkTemplate::talk, FieldKind::Int},
    {"role", &TalkTemplate::role, FieldKind::Int},
    {"content", &TalkTemplate::content, FieldKind::Text},
    {"end", &TalkTemplate::end, FieldKind::Int},
};

}  // namespace

bool DataTable::LoadTextAsset() {
  return LoadTextAsset([](const std::string& name) { return mv::resources::ReadText("Data/" + name); });
}

bool DataTable::LoadTextAsset(const TextSource& source) {
  loaded = true;
  // Each step answers false only on a parse error; a missing table logs its line and goes on.
  struct Step {
    const std::string& name;
    const char* missingLine;
    std::function<bool(const std::string&)> load;
  };
  const Step steps[] = {
      // A missing tea table is logged like the others and loading goes on.
      {teaName, "teaAsset为空",
       [](const std::string& text) { return LoadCsv<TeaTemplate>(teaName, text, 9, tea, FillTea); }},
      {storyName, "storyAsset为空",
       [](const std::string& text) { return LoadJson(storyName, text, kStoryFields, _story, story); }},
      {levelName, "chapterAsset为空",
       [](const std::string& text) { return LoadJson(levelName, text, kLevelFields, _level, level); }},
      {roleName, "chapterAsset为空",
       [](const std::string& text) { return LoadCsv<RoleTemplate>(roleName, text, 4, role, FillRole); }},
      {buyName, "chapterAsset为空",
       [](const std::string& text) { return LoadJson(buyName, text, kBuyFields, _buy, buy); }},
      {talkName, "chapterAsset为空",
       [](const std::string& text) { return LoadJson(talkName, text, kTalkFields, _talk, talk); }},
  };
  // One bad record costs only itself: every table is read whatever an earlier one held.
  bool clean = true;
  for (const Step& step : steps) {
    std::optional<std::string> text = source(step.name);
    if (!text) {
      mv::LogWarning(step.missingLine);
      continue;
    }
    clean = step.load(*text) && clean;
  }
  ReportTalkGroupsWithoutLines();
  return clean;
}

// A visit naming a dialogue group that has no lines would start an empty dialogue.
void DataTable::ReportTalkGroupsWithoutLines() {
  if (_talk.empty()) return;
  std::set<int> groups;
  for (const TalkPtr& line : _talk) groups.insert(FieldInt(line->talk));
  for (const BuyPtr& visit : _buy)
    for (const TableField* talk : {&visit->talk1, &visit->talk2, &visit->talk3}) {
      int group = FieldInt(*talk);
      if (group != 0 && !groups.count(group))
        mv::LogWarning("DataTable: buy record " + visit->id.value_or("?") + " names dialogue group " +
                       std::to_string(group) + ", which has no lines");
    }
}

void DataTable::Reset() {
  loaded = false;
  tea.clear();
  story.clear();
  level.clear();
  role.clear();
  buy.clear();
  talk.clear();
  _story.clear();
  _level.clear();
  _buy.clear();
  _talk.clear();
}

}  // namespace Framework::Data
