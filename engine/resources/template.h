// template.h: JSON templates of object trees (screens, levels), loaded by resource path
//
// A template is one JSON object per scene object:
//   { "name": "Ok", "active": true,
//     "rect": { "anchor": "stretch" | "center" | "top" | ..., "anchorMin": [0,0], "anchorMax": [1,1],
//               "pivot": [0.5,0.5], "pos": [0,0], "size": [100,100], "rotation": 0, "scale": [1,1] },
//     "components": [ { "type": "Button", "enabled": true, "onClick": [ { "target": "@:StartUI", "method": "OnClickStart" } ] } ],
//     "children": [ ... ] }
// or { "include": "UI/Parts/BackButton", ...overrides of name, active and rect... }.
// References are "@path/from/root" (an object, or its component of the field's type) or
// "@path:Component". A bad template fails with one log line naming the file, the object path
// and the field, and loads as nothing.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"

namespace mv {

// The template at a resource path ("UI/StartUI" → resources/UI/StartUI.json), loaded once and
// kept; null (and logged) when it is missing or bad. Templates are never shown themselves:
// Instantiate them.
const GameObject* LoadTemplate(std::string_view path);
// Builds a template from JSON text under `path` (replacing a cached one); for tests and tools.
const GameObject* RegisterTemplate(const std::string& path, const std::string& jsonText);
void ClearTemplateCache();

// Builds a template tree; null with `error` set to the one line that says what is wrong.
std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& root, const std::string& source,
                                          std::string& error);

}  // namespace mv
