// data_table_json.cpp: the one reader of the JSON data tables (story, level, buy, talk)
#include "game/shell/data_table_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Framework::Data {

bool ReadJsonTable(const std::string& table, const std::string& text, const std::vector<JsonColumn>& columns,
                   std::vector<std::vector<TableField>>& rows) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    mv::LogError("DataTable: " + table + " is not valid JSON: " + e.what());
    return false;
  }
  if (!doc.is_array()) {
    mv::LogError("DataTable: " + table + " is not a JSON array");
    return false;
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const std::string where = "DataTable: " + table + " record " + std::to_string(i + 1);
    const nlohmann::json& object = doc[i];
    if (!object.is_object()) {
      mv::LogError(where + " is not an object");
      return false;
    }
    std::vector<TableField> row(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const JsonColumn& column = columns[c];
      auto member = object.find(column.name);
      if (member == object.end()) {
        if (column.kind == FieldKind::StrictInt) {
          mv::LogError(where + ": \"" + column.name + "\" is missing");
          return false;
        }
        continue;
      }
      if (!member->is_string()) {
        mv::LogError(where + ": \"" + column.name + "\" is not a string: " +
                     member->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return false;
      }
      const std::string& value = member->get_ref<const std::string&>();
      bool parses = column.kind == FieldKind::Text || (column.kind == FieldKind::Int && value.empty()) ||
                    ParseTableInt(value).has_value();
      if (!parses) {
        mv::LogError(where + ": \"" + column.name + "\" \"" + value + "\" is not an integer");
        return false;
      }
      row[c] = value;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace Framework::Data
