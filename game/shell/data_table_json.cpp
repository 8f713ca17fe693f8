// data_table_json.cpp: the one reader of the JSON data tables (story, level, buy, talk)
#include "game/shell/data_table_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/json_text.h"

namespace Framework::Data {

bool ReadJsonTable(const std::string& table, const std::string& text, const std::vector<JsonColumn>& columns,
                   std::vector<std::vector<TableField>>& rows) {
  std::string why;
  nlohmann::json doc = mv::ParseJson(text, &why);
  if (doc.is_discarded()) {
    mv::LogError("DataTable: " + table + " is " + why);
    return false;
  }
  if (!doc.is_array()) {
    mv::LogError("DataTable: " + table + " is not a JSON array");
    return false;
  }
  bool clean = true;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const std::string where = "DataTable: " + table + " record " + std::to_string(i + 1);
    const nlohmann::json& object = doc[i];
    if (!object.is_object()) {
      mv::LogError(where + " is not an object; skipped");
      clean = false;
      continue;
    }
    std::vector<TableField> row(columns.size());
    bool usable = true;
    for (std::size_t c = 0; c < columns.size() && usable; ++c) {
      const JsonColumn& column = columns[c];
      auto member = object.find(column.name);
      if (member == object.end()) {
        if (column.kind == FieldKind::StrictInt) {
          mv::LogError(where + ": \"" + column.name + "\" is missing; record skipped");
          usable = clean = false;
        }
        continue;
      }
      std::string problem;
      if (!member->is_string()) {
        problem = "is not a string: " + member->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      } else {
        const std::string& value = member->get_ref<const std::string&>();
        bool parses = column.kind == FieldKind::Text || (column.kind == FieldKind::Int && value.empty()) ||
                      ParseTableInt(value).has_value();
        if (parses) row[c] = value;
        else problem = "\"" + value + "\" is not an integer";
      }
      if (problem.empty()) continue;
      clean = false;
      // A bad key leaves nothing to file the record under, and a bad number would read 0 (a
      // free price, a threshold met at once): either costs the record. A text is just left out.
      bool number = column.kind != FieldKind::Text;
      mv::LogError(where + ": \"" + column.name + "\" " + problem + (number ? "; record skipped" : "; field left empty"));
      usable = !number;
    }
    if (usable) rows.push_back(std::move(row));
  }
  return clean;
}

}  // namespace Framework::Data
