// data_table_json.h: reading one JSON data table into rows of text fields, checked by kind
#pragma once
#include <string>
#include <vector>

#include "game/shell/table_records.h"

namespace Framework::Data {

enum class FieldKind {
  Text,      // any string
  Int,       // empty or absent reads 0, else it must parse
  StrictInt  // must be present and parse (level and talk ids, the story key)
};

struct JsonColumn {
  const char* name;
  FieldKind kind;
};

// `text` is a JSON array of objects whose members are strings. Appends one row per object, its
// fields in the order of `columns` (absent members stay nullopt). Whatever is bad is logged,
// naming `table`, record and field: a record with a bad number (key or not) is skipped, a bad
// text is left empty, and every other record is read. False when anything was bad.
bool ReadJsonTable(const std::string& table, const std::string& text, const std::vector<JsonColumn>& columns,
                   std::vector<std::vector<TableField>>& rows);

}  // namespace Framework::Data
