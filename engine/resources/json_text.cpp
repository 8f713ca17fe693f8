// json_text.cpp: parsing outside JSON text with a nesting limit
#include "engine/resources/json_text.h"

#include <nlohmann/json.hpp>

namespace mv {

nlohmann::json ParseJson(std::string_view text, std::string* why) {
  using nlohmann::json;
  bool tooDeep = false;
  // The parser keeps its own stack, so it is safe at any depth; the callback drops everything
  // from the first container past the limit on, so no such value is ever built.
  json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
    bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) tooDeep = true;
    return !tooDeep;
  };
  std::string error;
  try {
    json value = json::parse(text, limit);
    if (!tooDeep) return value;
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
  }
  // Too deep is the verdict even when the text also breaks off further on.
  if (why) *why = tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : error;
  return json(json::value_t::discarded);
}

}  // namespace mv
