// template.h: JSON templates of object trees (screens, levels), loaded by resource path
//
// A template is one JSON object per scene object:
//   { "name": "Ok", "active": true,
//     "rect": { "anchor": "stretch" | "center" | "top" | ..., "anchorMin": [0,0], "anchorMax": [1,1],
//               "pivot": [0.5,0.5], "pos": [0,0], "size": [100,100], "rotation": 0, "scale": [1,1] },
//     "components": [ { "type": "Button", "enabled": true, "onClick": [ { "target": "@:StartUI", "method": "OnClickStart" } ] } ],
//     "children": [ ... ] }
// or a copy of another template, changed where it differs:
//   { "include": "Level/Parts/PictureButton", "name": "PassButton", "rect": {"pos": [0, 170]},
//     "set": { "Icon:Image.picture": "Level/pic/bulb", "Caption:Label.text": "开灯",
//              ":Image.color": "#F6DEC6", "Caption.rect.pos": [0, -40], "Icon.active": true },
//     "components": [ ...added... ], "children": [ ...added... ] }
// name, active and comment replace the included root's; rect replaces its keys one by one;
// components and children are added after the included ones. "set" changes what the included
// tree (with the additions) already has, one line per field: "path:Component.field" (the first
// component of that type or a type derived from it), "path.rect.key" or "path.active", where the
// path is of names below the include node, "" for the node itself. Includes nest (8 deep) and
// may not form a cycle.
// A child may stand for several copies of itself:
//   { "include": "UI/Common/ShopItem", "name": "item{i}",
//     "repeat": {"count": 4, "from": 101, "each": {":ShopItem.itemId": [101, 102, 103, 104]}} }
//   { "name": "stripe{i}", "repeat": {"count": 12, "step": {"pos": [60, 0]}}, "rect": {"pos": [0, 0]} }
// "{i}" in any key or string of the child's text becomes the copy's index (counting from
// "from", 0 unless given), "{i:2}" the index in two digits; "step" moves the k-th copy by k
// steps of a rect key the copy has (pos, size, rotation, scale); "each" gives one value per
// copy to a "set" key. "repeat": 14 is short for {"count": 14}. Inside a repeat within the
// child, "{i}" is that repeat's own index. A template unfolds into at most 10000 objects.
// References are "@path" (an object, or its component of the field's type) or "@path:Component",
// counted from the root of the template file they are written in: a part's own text reaches
// its own children ("@Card/okBtn"), and what the including file writes (its "set" values
// too) counts from the including file's root. A call without a "target" goes to the root of the
// file it is written in. A single reference field the template leaves out binds to the
// descendant named after the field (or its component of the field's type), when there is one.
// A bad template (a wrong set path, component or field, a missing or cyclic include) fails with
// one log line naming the file, the object path and the field, and loads as nothing.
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
// Forgets the built templates. The parsed text of included ones is kept until the resource
// folder changes (resources::SetRoot).
void ClearTemplateCache();

// The template's JSON with every include, repeat and "set" resolved: the text its tree stands
// for (for tests and tools); null with `error` set when an include or a "set" does not resolve.
// The builder itself expands only what an include, a "set" or a repeat changes, one such
// subtree at a time, and builds the rest straight from the text.
nlohmann::json ExpandTemplate(const nlohmann::json& root, const std::string& source, std::string& error);
// Builds a template tree; null with `error` set to the one line that says what is wrong.
std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& root, const std::string& source,
                                          std::string& error);

}  // namespace mv
