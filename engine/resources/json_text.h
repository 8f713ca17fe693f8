// json_text.h: the one parser of JSON text read from outside (templates, tables, pictures, configuration)
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace mv {

// Deeper than any file of ours nests (a template 64 objects deep is about 130 levels). Every
// step that walks a parsed value recurses once per level, so a depth limit is what keeps a
// hostile file from exhausting the stack after it has parsed.
constexpr int kMaxJsonDepth = 200;

// The value of `text`, or a discarded value when it is not JSON or nests deeper than
// kMaxJsonDepth; `why` (if given) then says which, in one line. The nesting is refused while
// parsing, before anything that deep is built.
nlohmann::json ParseJson(std::string_view text, std::string* why = nullptr);

}  // namespace mv
