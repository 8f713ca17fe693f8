// template.cpp: building object trees from JSON templates
#include "engine/resources/template.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/type_registry.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resources.h"

namespace mv {

using nlohmann::json;

namespace {
// Turns JSON into a GameObject tree in two passes. Expand first makes a plain JSON copy in which
// includes are replaced by the files they name and "set" edits are applied; BuildObject then
// creates objects and components from that copy. Field loaders receive the loader as their
// RefResolver and may queue fixups with Defer, which run once the whole tree exists. The first
// error is kept and makes the build return null. LoadTemplate and RegisterTemplate keep finished
// trees, and failures as null, in a cache that starts again when the resource root changes.
struct IncludedText {
  json doc;
  const char* wrong = nullptr;  // why it cannot be included, if it cannot
};

// Included templates parsed once per resource folder: the parts a level or screen includes are
// shared by many, so they are not read and parsed again at every load that uses them.
const IncludedText& Included(const std::string& path) {
  static std::map<std::string, IncludedText, std::less<>> parsed;
  static unsigned generation = resources::RootGeneration();
  if (generation != resources::RootGeneration()) {
    parsed.clear();
    generation = resources::RootGeneration();
  }
  auto it = parsed.find(path);
  if (it != parsed.end()) return it->second;
  IncludedText inc;
  auto text = resources::ReadText(path);
  if (text) inc.doc = ParseJson(*text);
  inc.wrong = !text ? "is missing" : inc.doc.is_discarded() ? "is not valid JSON" : !inc.doc.is_object() ? "is not an object" : nullptr;
  return parsed.emplace(path, std::move(inc)).first->second;
}
}  // namespace

class TemplateLoader : public RefResolver {
 public:
  explicit TemplateLoader(std::string source) : source_(std::move(source)) {}

  // The template with its includes resolved; null with `error` set when they do not resolve.
  json ExpandAll(const json& j, std::string& error) {
    json out;
    std::vector<std::string> chain{source_};
    if (!Expand(j, out, chain, "", nullptr)) {
      error = error_;
      return nullptr;
    }
    return out;
  }

  std::unique_ptr<GameObject> Build(const json& j, std::string& error) {
    std::vector<std::string> chain{source_};
    std::unique_ptr<GameObject> root = BuildNode(j, chain, "", "", nullptr);
    if (root && error_.empty()) {
      root_ = root.get();
      for (size_t i = 0; i < fixups_.size() && error_.empty(); ++i) {
        currentWhere_ = fixupWhere_[i];
        fixups_[i]();
      }
    }
    if (!error_.empty()) {
      error = error_;
      return nullptr;
    }
    return root;
  }

  // Usable only from fixups, since root_ is null until the tree is built. Paths start below the
  // root: "@Clock/Hand" looks for "Clock/Hand", and "@" alone is the root itself.
  GameObject* ResolveObject(const std::string& text, std::string& error) override {
    std::string path = PathPart(text);
    GameObject* o = path.empty() ? root_ : root_->Find(path);
    if (!o) error = "reference " + text + " finds nothing";
    return o;
  }

  Component* ResolveComponent(const std::string& text, std::string& error,
                              const std::function<Component*(GameObject*)>& pick) override {
    GameObject* o = ResolveObject(text, error);
    if (!o) return nullptr;
    // Without a ":Type" suffix the caller's pick chooses the component; with one, the name decides
    // and pick is not asked.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
      Component* c = pick(o);
      if (!c) error = "reference " + text + " finds no fitting component";
      return c;
    }
    std::string typeName = text.substr(colon + 1);
    // Each component's type is followed up through its bases, so naming a base type finds a
    // derived component. The first match in component order wins.
    for (const auto& c : o->components())
      for (const TypeInfo* t = &c->Type(); t; t = t->baseName.empty() ? nullptr : FindType(t->baseName))
        if (t->name == typeName) return c.get();
    error = "reference " + text + " finds no component " + typeName;
    return nullptr;
  }

  void Defer(std::function<void()> fixup) override {
    // The two vectors grow together: entry i of fixupWhere_ belongs to fixup i.
    fixups_.push_back(std::move(fixup));
    fixupWhere_.push_back(currentWhere_);
  }

  void Fail(const std::string& message) override {
    // Only the first message is kept, since it names the cause; failures reported while the calls
    // unwind cannot replace it.
    if (error_.empty()) error_ = "template " + source_ + ": " + currentWhere_ + ": " + message;
  }

 private:
  static std::string PathPart(const std::string& text) {
    // The first character is dropped without a look, so callers must pass text that starts with
    // '@'. "@/Clock:Image" becomes "/Clock:Image", then "/Clock", then "Clock".
    std::string p = text.substr(1);  // drop '@'
    size_t colon = p.rfind(':');
    if (colon != std::string::npos) p = p.substr(0, colon);
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
  }

  static constexpr size_t kMaxIncludeDepth = 8;
  static constexpr int kMaxObjectDepth = 64;
  // Many times the largest screen (the tea shop, some 340 objects with its parts): a template
  // that unfolds past it is refused as it passes the cap, so no more objects are ever made.
  static constexpr int kMaxObjects = 10000;
  int depth_ = 0;
  int objects_ = 0;
  static constexpr std::string_view kRectKeys[] = {"anchor", "anchorMin", "anchorMax", "pivot", "pos",
                                                   "size",   "rotation",  "scale",     "z"};

  // "object Level9/Clock" and, for text read from an included file, " (in Level/Parts/ClockFace)".
  static std::string Where(const std::string& path, const std::vector<std::string>& chain) {
    std::string w = "object " + (path.empty() ? std::string("(root)") : path);
    if (chain.size() > 1) w += " (in " + chain.back() + ")";
    return w;
  }
  static std::string Join(const std::string& parent, const json& node) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) return parent;
    std::string name = node["name"].get<std::string>();
    return parent.empty() ? name : parent + "/" + name;
  }
  // The path a reference takes to `node` from its file's root: a nameless object is built as
  // "GameObject", and a reference has to pass it by that name.
  static std::string RefPath(const std::string* fileParent, const json& node) {
    if (!fileParent) return "";
    bool named = node.is_object() && node.contains("name") && node["name"].is_string();
    std::string name = named ? node["name"].get<std::string>() : "GameObject";
    return fileParent->empty() ? name : *fileParent + "/" + name;
  }
  bool FailAt(const std::string& where, const std::string& message) {
    currentWhere_ = where;
    Fail(message);
    return false;
  }

  // The parsed text of an included template (read once per resource folder, see Included).
  const json* ReadIncluded(const std::string& path, const std::string& where) {
    const IncludedText& inc = Included(path);
    if (inc.wrong) {
      FailAt(where, "included template " + path + " " + inc.wrong);
      return nullptr;
    }
    // Points into the shared cache, so it must be copied from and not changed; Expand writes its
    // result to a separate value.
    return &inc.doc;
  }

  // Counts an object node in against the object cap and one level deeper; false (failed) when
  // it passes either. A Leave then steps back out.
  bool Admit(const json& node, const std::vector<std::string>& chain, const std::string& parentPath) {
    if (node.contains("repeat"))
      return FailAt(Where(Join(parentPath, node), chain), "\"repeat\" belongs to an object in a list of children");
    // Repeats within repeats multiply: a short text must not unfold into millions of objects.
    if (++objects_ > kMaxObjects)
      return FailAt(Where(Join(parentPath, node), chain),
                    "more than " + std::to_string(kMaxObjects) + " objects once includes and repeats are expanded");
    // Deeper trees than any screen needs are refused before the recursion can exhaust the stack.
    if (++depth_ > kMaxObjectDepth) {
      --depth_;
      return FailAt(Where(Join(parentPath, node), chain),
                    "objects nested deeper than " + std::to_string(kMaxObjectDepth));
    }
    return true;
  }
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  };

  // Builds a node of the outermost file straight into objects. Only what an include or a "set"
  // still changes once it is read (an include's copy, a subtree under a "set", a copy of a
  // repeat) is expanded into JSON first, one such subtree at a time, and dropped once built: the
  // template never stands whole as expanded JSON beside the objects made from it. `parentPath`
  // names the parent in messages about the text, `builtParent` in those about its objects (where
  // a nameless object counts as "GameObject").
  std::unique_ptr<GameObject> BuildNode(const json& node, std::vector<std::string>& chain, const std::string& parentPath,
                                        const std::string& builtParent, const std::string* fileParent) {
    if (!node.is_object() || node.contains("include") || node.contains("set")) {
      json out;
      if (!Expand(node, out, chain, parentPath, fileParent)) return nullptr;
      return BuildObject(out, builtParent);
    }
    if (!Admit(node, chain, parentPath)) return nullptr;
    Leave leave{depth_};
    std::unique_ptr<GameObject> o = BuildOwn(node, builtParent);
    if (!o || !node.contains("children")) return o;
    std::string path = Join(parentPath, node);
    std::string built = builtParent.empty() ? o->name : builtParent + "/" + o->name;
    std::string filePath = RefPath(fileParent, node);
    Take attach = [this, &o, &built](json& child) {
      std::unique_ptr<GameObject> c = BuildObject(child, built);
      if (!c) return false;
      o->AttachChild(std::move(c));
      return true;
    };
    for (const json& child : node["children"]) {
      if (child.is_object() && child.contains("repeat")) {
        if (!ExpandChild(child, chain, path, filePath, attach)) return nullptr;
        continue;
      }
      std::unique_ptr<GameObject> c = BuildNode(child, chain, path, built, &filePath);
      if (!c) return nullptr;
      o->AttachChild(std::move(c));
    }
    return o;
  }

  // Copies a node with every "include" below it resolved and every "set" applied. `chain` holds
  // the files being read, outermost first; the last wrote `node`. `fileParent` is the path of
  // node's parent from the root of that file, null when node is the file's root: references in
  // the copy count from that root.
  bool Expand(const json& node, json& out, std::vector<std::string>& chain, const std::string& parentPath,
              const std::string* fileParent) {
    if (!node.is_object()) {
      out = node;  // BuildObject says what is wrong
      return true;
    }
    if (!Admit(node, chain, parentPath)) return false;
    Leave leave{depth_};
    if (!node.contains("include")) {
      // Children are expanded into the copy one by one, so no subtree is copied twice.
      out = json::object();
      for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "set" && !(it.key() == "children" && it->is_array())) out[it.key()] = *it;
      std::string path = Join(parentPath, node);
      std::string filePath = RefPath(fileParent, node);
      if (node.contains("children") && node["children"].is_array()) {
        json& children = out["children"] = json::array();
        for (const json& child : node["children"])
          if (!ExpandChild(child, chain, path, filePath, AppendTo(children))) return false;
      }
      return !node.contains("set") || ApplySet(out, node["set"], chain, path);
    }
    std::string where = Where(Join(parentPath, node), chain);
    if (!node["include"].is_string()) return FailAt(where, "\"include\" must be a template path");
    std::string file = node["include"].get<std::string>();
    auto seen = std::find(chain.begin(), chain.end(), file);
    if (seen != chain.end()) {
      std::string cycle;
      for (auto it = seen; it != chain.end(); ++it) cycle += *it + " -> ";
      return FailAt(where, "include cycle " + cycle + file);
    }
    if (chain.size() > kMaxIncludeDepth)
      return FailAt(where, "includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " at " + file);
    const json* base = ReadIncluded(file, where);
    if (!base) return false;
    chain.push_back(file);
    bool ok = Expand(*base, out, chain, parentPath, nullptr);
    chain.pop_back();
    if (!ok) return false;
    // The included text's references count from its root, which lands here: below the
    // including file's root they take the path to here in front.
    if (node.contains("name")) out["name"] = node["name"];
    std::string filePath = RefPath(fileParent, out);
    if (!filePath.empty()) Reroot(out, filePath);
    return Override(out, node, chain, parentPath, filePath);
  }

  // Puts `prefix` in front of every reference in the components of a tree (set values and
  // added parts included), so it counts from `prefix`'s root instead of the tree's.
  static void Reroot(json& node, const std::string& prefix) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array())
      for (json& c : node["components"]) {
        const TypeInfo* type = c.is_object() && c.contains("type") && c["type"].is_string()
                                   ? FindType(c["type"].get<std::string>())
                                   : nullptr;
        if (!type) continue;  // BuildObject says what is wrong
        for (auto it = c.begin(); it != c.end(); ++it) {
          const FieldInfo* f = type->FindField(it.key());
          if (!f) continue;
          if (f->refs == RefKind::One) RerootText(*it, prefix);
          if (f->refs == RefKind::List && it->is_array())
            for (json& e : *it) RerootText(e, prefix);
          if (f->refs == RefKind::Calls && it->is_array())
            for (json& call : *it) {
              if (!call.is_object()) continue;
              // A call without a target goes to the root its text was written under.
              if (!call.contains("target")) call["target"] = "@";
              RerootText(call["target"], prefix);
              if (call.contains("arg")) RerootText(call["arg"], prefix);
            }
        }
      }
    if (node.contains("children") && node["children"].is_array())
      for (json& child : node["children"]) Reroot(child, prefix);
  }
  static void RerootText(json& j, const std::string& prefix) {
    if (!j.is_string()) return;
    const std::string& text = j.get_ref<const std::string&>();
    if (text.empty() || text[0] != '@') return;
    size_t from = text.find_first_not_of('/', 1);
    std::string rest = from == std::string::npos ? "" : text.substr(from);
    j = "@" + prefix + (rest.empty() || rest[0] == ':' ? "" : "/") + rest;
  }

  // Expands one entry of a list of children: one object, or each copy a "repeat" asks for,
  // handed to `take` as soon as it is expanded, so a caller that builds it holds one at a time.
  using Take = std::function<bool(json&)>;
  bool ExpandChild(const json& child, std::vector<std::string>& chain, const std::string& parentPath,
                   const std::string& fileParent, const Take& take) {
    if (!child.is_object() || !child.contains("repeat")) {
      json out;
      return Expand(child, out, chain, parentPath, &fileParent) && take(out);
    }
    std::string where = Where(Join(parentPath, child), chain) + ", repeat";
    Repeat r;
    if (!ReadRepeat(child["repeat"], r, where)) return false;
    json text = child;
    text.erase("repeat");
    for (int k = 0; k < r.count; ++k) {
      json copy = Indexed(text, r.from + k);
      for (const auto& [key, values] : r.each) {
        json& set = copy["set"];
        if (set.is_null()) set = json::object();
        if (!set.is_object()) return FailAt(where, "\"set\" must be an object");
        set[key] = values[k];
      }
      json out;
      if (!Expand(copy, out, chain, parentPath, &fileParent)) return false;
      for (const auto& [key, step] : r.step)
        if (!Step(out, key, step, k, where)) return false;
      if (!take(out)) return false;
    }
    return true;
  }
  // A `take` that appends each expanded child to a list of children.
  static Take AppendTo(json& list) {
    return [&list](json& child) {
      list.push_back(std::move(child));
      return true;
    };
  }

  // A "repeat": {"count": N, "from": first index, "step": {rect key: change per copy},
  // "each": {set key: [one value per copy]}}, or just N.
  struct Repeat {
    int count = 0, from = 0;
    std::vector<std::pair<std::string, json>> step, each;
  };
  static constexpr int kMaxRepeat = 1000;
  bool ReadRepeat(const json& j, Repeat& r, const std::string& where) {
    const json* count = j.is_object() ? (j.contains("count") ? &j["count"] : nullptr) : &j;
    if (!count || !count->is_number_integer() || count->get<long long>() < 1 || count->get<long long>() > kMaxRepeat)
      return FailAt(where, "needs a count from 1 to " + std::to_string(kMaxRepeat));
    r.count = count->get<int>();
    if (!j.is_object()) return true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k == "count") continue;
      if (k == "from") {
        if (!it->is_number_integer() || std::abs(it->get<long long>()) > 1000000)
          return FailAt(where, "\"from\" must be an integer");
        r.from = it->get<int>();
      } else if (k == "step" && it->is_object()) {
        for (auto s = it->begin(); s != it->end(); ++s) {
          if (s.key() != "pos" && s.key() != "size" && s.key() != "rotation" && s.key() != "scale")
            return FailAt(where, "step of unknown key rect." + s.key() + " (pos, size, rotation or scale)");
          if (!IsNumbers(*s)) return FailAt(where, "step of rect." + s.key() + " must be a number or [x, y]");
          r.step.emplace_back(s.key(), *s);
        }
      } else if (k == "each" && it->is_object()) {
        for (auto e = it->begin(); e != it->end(); ++e) {
          if (!e->is_array() || e->size() != static_cast<size_t>(r.count))
            return FailAt(where, "each \"" + e.key() + "\" needs a list of " + std::to_string(r.count) + " values");
          r.each.emplace_back(e.key(), *e);
        }
      } else {
        return FailAt(where, "unknown key \"" + k + "\" (count, from, step or each)");
      }
    }
    return true;
  }
  static bool IsNumbers(const json& v) {
    if (v.is_number()) return true;
    if (!v.is_array() || v.empty()) return false;
    return std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
  }

  // A copy of a repeated text with "{i}" in every key and string replaced by the index, and
  // "{i:W}" by the index padded with zeros to W digits. A repeat inside keeps its text: there
  // "{i}" is its own index.
  static json Indexed(const json& v, int index, bool top = true) {
    if (v.is_string()) return IndexedText(v.get<std::string>(), index);
    if (v.is_array()) {
      json out = json::array();
      for (const json& e : v) out.push_back(Indexed(e, index, false));
      return out;
    }
    if (v.is_object() && !top && v.contains("repeat")) return v;
    if (v.is_object()) {
      json out = json::object();
      for (auto it = v.begin(); it != v.end(); ++it) out[IndexedText(it.key(), index)] = Indexed(*it, index, false);
      return out;
    }
    return v;
  }
  static std::string IndexedText(const std::string& text, int index) {
    std::string out;
    size_t at = 0;
    for (size_t open; (open = text.find("{i", at)) != std::string::npos;) {
      out += text.substr(at, open - at);
      bool plain = text.compare(open, 3, "{i}") == 0;
      bool padded = !plain && text.size() >= open + 5 && text[open + 2] == ':' && text[open + 3] >= '1' &&
                    text[open + 3] <= '9' && text[open + 4] == '}';
      if (!plain && !padded) {
        out += "{i";
        at = open + 2;
        continue;
      }
      std::string digits = std::to_string(index);
      size_t width = padded ? static_cast<size_t>(text[open + 3] - '0') : 0;
      if (index >= 0 && digits.size() < width) digits.insert(0, width - digits.size(), '0');
      out += digits;
      at = open + (plain ? 3 : 5);
    }
    return out + text.substr(at);
  }

  // Moves the k-th copy of a repeat by k steps of one rect key.
  bool Step(json& out, const std::string& key, const json& step, int k, const std::string& where) {
    json& rect = out["rect"];
    if (!rect.is_object() || !rect.contains(key))
      return FailAt(where, "step of rect." + key + " needs the object's own rect." + key);
    json& v = rect[key];
    auto add = [&](json& value, const json& by) {
      if (!value.is_number()) return false;
      value = value.get<double>() + k * by.get<double>();
      return true;
    };
    bool ok = true;
    if (step.is_number() && v.is_array()) for (json& e : v) ok = ok && add(e, step);
    else if (step.is_number()) ok = add(v, step);
    else if (v.is_array() && v.size() == step.size()) for (size_t n = 0; n < v.size(); ++n) ok = ok && add(v[n], step[n]);
    else ok = false;
    return ok || FailAt(where, "step of rect." + key + " does not fit its value");
  }

  // Applies what an include node says on top of its expanded template (its name is given before
  // the references are re-rooted): active and comment replace, rect keys replace one by one,
  // components and children are added, then "set".
  bool Override(json& out, const json& over, std::vector<std::string>& chain, const std::string& parentPath,
                const std::string& filePath) {
    std::string path = Join(parentPath, out);
    for (auto it = over.begin(); it != over.end(); ++it) {
      const std::string& k = it.key();
      if (k == "include" || k == "name" || k == "set") continue;
      if (k == "rect" && it->is_object() && out.contains("rect") && out["rect"].is_object()) {
        out["rect"].update(*it);
      } else if (k == "components" || k == "children") {
        if (!it->is_array()) return FailAt(Where(path, chain), "\"" + k + "\" must be a list");
        json& list = out[k];
        if (list.is_null()) list = json::array();
        if (!list.is_array()) return FailAt(Where(path, chain), "\"" + k + "\" must be a list");
        for (const json& e : *it) {
          // A second component of a type the part already has would be a silent twin that
          // nothing listens to; the part's own one is changed with "set".
          if (k == "components" && e.is_object() && e.contains("type"))
            for (const json& had : list)
              if (had.is_object() && had.value("type", json()) == e["type"])
                return FailAt(Where(path, chain), "the included object already has a " +
                                                      e["type"].get<std::string>() + "; change it with \"set\"");
          if (k == "children") {
            if (!ExpandChild(e, chain, path, filePath, AppendTo(list))) return false;
          } else {
            list.push_back(e);
          }
        }
      } else {
        out[k] = *it;  // BuildObject rejects unknown keys
      }
    }
    return !over.contains("set") || ApplySet(out, over["set"], chain, path);
  }

  // One key of a "set": "path:Component.field", "path.rect.key" or "path.active".
  struct SetKey {
    enum What { Field, Rect, Active } what = Field;
    std::string path, component, field;  // field: the component's, or the rect key
  };
  static bool ParseSetKey(const std::string& key, SetKey& k) {
    // A colon decides first, as only component keys have one. "Clock/Hand:Image.color" gives path
    // "Clock/Hand", component "Image" and field "color"; an empty component or field is refused.
    size_t colon = key.find(':');
    if (colon != std::string::npos) {
      size_t dot = key.find('.', colon);
      if (dot == std::string::npos || dot == colon + 1 || dot + 1 == key.size()) return false;
      k = {SetKey::Field, key.substr(0, colon), key.substr(colon + 1, dot - colon - 1), key.substr(dot + 1)};
      return true;
    }
    size_t rect = key.rfind("rect.");
    // "rect." must open the key or follow a dot. In "Direct.active" the match is inside a name, so
    // the key goes on to the "active" test and gives path "Direct".
    if (rect != std::string::npos && (rect == 0 || key[rect - 1] == '.')) {
      // For "A/B.rect.pos" the match is at 4, so the path is the first 3 characters, "A/B", and
      // the field starts at 9, "pos". For "rect.pos" the path is empty, meaning the node itself.
      k = {SetKey::Rect, key.substr(0, rect == 0 ? 0 : rect - 1), "", key.substr(rect + 5)};
      return true;
    }
    if (key == "active" || key.ends_with(".active")) {
      // Cuts ".active", 7 characters, off the end; the bare word "active" leaves an empty path.
      k = {SetKey::Active, key.substr(0, key.size() == 6 ? 0 : key.size() - 7), "", ""};
      return true;
    }
    return false;
  }

  // The object at a path of names below `node` ("" = node); null with `missing` set to the
  // part of the path that finds nothing.
  static json* FindChildJson(json& node, const std::string& path, std::string& missing) {
    json* obj = &node;
    // Takes one name per round: for "A/B", from is 0, then 2, then 4, which is past the end and
    // stops the loop. Among children of the same name the first is taken.
    for (size_t from = 0; !path.empty() && from <= path.size();) {
      size_t slash = std::min(path.find('/', from), path.size());
      std::string name = path.substr(from, slash - from);
      json* next = nullptr;
      if (obj->contains("children") && (*obj)["children"].is_array())
        for (json& c : (*obj)["children"])
          if (c.is_object() && c.contains("name") && c["name"] == name) { next = &c; break; }
      if (!next) {
        // Reports the path up to and including the name that failed, so "A/B/C" with no B gives
        // "A/B".
        missing = path.substr(0, slash);
        return nullptr;
      }
      obj = next;
      from = slash + 1;
    }
    return obj;
  }

  // Applies a "set" to an expanded node: each key names something the node's tree already has.
  bool ApplySet(json& node, const json& set, const std::vector<std::string>& chain, const std::string& path) {
    if (!set.is_object()) return FailAt(Where(path, chain), "\"set\" must be an object");
    for (auto it = set.begin(); it != set.end(); ++it) {
      std::string where = Where(path, chain) + ", set \"" + it.key() + "\"";
      SetKey k;
      if (!ParseSetKey(it.key(), k)) return FailAt(where, "expected path:Component.field, path.rect.key or path.active");
      // Keys are applied one after another to the same tree; the first bad one fails the whole
      // template, so the earlier edits are not used.
      std::string missing;
      json* obj = FindChildJson(node, k.path, missing);
      if (!obj) return FailAt(where, "no object " + missing);
      if (k.what == SetKey::Active) {
        (*obj)["active"] = *it;
      } else if (k.what == SetKey::Rect) {
        if (std::find(std::begin(kRectKeys), std::end(kRectKeys), k.field) == std::end(kRectKeys))
          return FailAt(where, "unknown key rect." + k.field);
        json& r = (*obj)["rect"];
        // An object without a rect gets one here, holding just the keys that are set.
        if (!r.is_object()) r = json::object();
        r[k.field] = *it;
      } else {
        json* comp = FindComponentJson(*obj, k.component);
        if (!comp) return FailAt(where, "no component " + k.component);
        // The type is the component's own, not the one in the key, so a key that names a base type
        // can still set a field of the derived one.
        const TypeInfo* type = FindType((*comp)["type"].get<std::string>());
        // "enabled" belongs to all components and is not a reflected field, so it is let through
        // by name.
        if (k.field != "enabled" && (!type || !type->FindField(k.field)))
          return FailAt(where, "component " + k.component + " has no field " + k.field);
        (*comp)[k.field] = *it;
      }
    }
    return true;
  }

  // The first component of a type, or of a type derived from it, in an object's JSON.
  static json* FindComponentJson(json& obj, const std::string& typeName) {
    if (!obj.contains("components") || !obj["components"].is_array()) return nullptr;
    for (json& c : obj["components"]) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
      std::string t = c["type"].get<std::string>();
      if (t == typeName) return &c;
      // Walks up the bases by name. List order decides: a derived component listed earlier is
      // taken before an exact match listed later.
      for (const TypeInfo* ti = FindType(t); ti && !ti->baseName.empty(); ti = FindType(ti->baseName))
        if (ti->baseName == typeName) return &c;
    }
    return nullptr;
  }

  // The object an expanded node describes, with its children.
  std::unique_ptr<GameObject> BuildObject(const json& j, const std::string& parentPath) {
    std::unique_ptr<GameObject> o = BuildOwn(j, parentPath);
    if (!o || !j.contains("children")) return o;
    std::string path = parentPath.empty() ? o->name : parentPath + "/" + o->name;
    for (const auto& cj : j["children"]) {
      auto child = BuildObject(cj, path);
      if (!child) return nullptr;
      o->AttachChild(std::move(child));
    }
    return o;
  }

  // The object a node describes, without its children: its name, flags, rect and components.
  std::unique_ptr<GameObject> BuildOwn(const json& j, const std::string& parentPath) {
    currentWhere_ = "object " + (parentPath.empty() ? std::string("(root)") : parentPath);
    if (!j.is_object()) {
      Fail("an object must be a JSON object");
      return nullptr;
    }
    auto o = std::make_unique<GameObject>(j.value("name", std::string("GameObject")));
    o->isTemplate_ = true;
    std::string path = parentPath.empty() ? o->name : parentPath + "/" + o->name;
    currentWhere_ = "object " + path;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k != "name" && k != "active" && k != "rect" && k != "components" && k != "children" && k != "comment") {
        Fail("unknown key \"" + k + "\"");
        return nullptr;
      }
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) { Fail("\"active\" must be true or false"); return nullptr; }
      o->activeSelf_ = j["active"].get<bool>();
    }
    if (j.contains("rect") && !ReadRect(j["rect"], *o)) return nullptr;
    if (j.contains("components")) {
      if (!j["components"].is_array()) { Fail("\"components\" must be a list"); return nullptr; }
      for (const auto& cj : j["components"]) {
        currentWhere_ = "object " + path;
        if (!AddComponent(cj, *o, path)) return nullptr;
      }
    }
    if (j.contains("children") && !j["children"].is_array()) { Fail("\"children\" must be a list"); return nullptr; }
    return o;
  }

  bool AddComponent(const json& cj, GameObject& o, const std::string& path) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Fail("a component needs a \"type\"");
      return false;
    }
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = FindType(typeName);
    if (!type || !type->create) {
      Fail("unknown component type " + typeName);
      return false;
    }
    std::unique_ptr<Component> c = type->create();
    Component* raw = c.get();
    o.components_.push_back(std::move(c));
    raw->owner_ = &o;
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& k = it.key();
      currentWhere_ = "object " + path + ", component " + typeName + ", field " + k;
      if (k == "type" || k == "comment") continue;
      if (k == "enabled") {
        if (!it->is_boolean()) { Fail("must be true or false"); return false; }
        raw->enabled_ = it->get<bool>();
        continue;
      }
      const FieldInfo* f = type->FindField(k);
      if (!f) {
        Fail("unknown field");
        return false;
      }
      std::string err;
      if (!f->load(*raw, *it, *this, err)) {
        Fail(err);
        return false;
      }
    }
    // A reference the template leaves out binds to the descendant named after the field, once
    // the whole tree exists; with none (or none with a fitting component) it stays empty.
    for (const FieldInfo& f : type->fields)
      if (f.refs == RefKind::One && !cj.contains(f.name))
        Defer([raw, &f] {
          if (GameObject* named = FindDescendant(*raw, f.name)) f.bind(*raw, *named);
        });
    return true;
  }

  bool ReadVec2(const json& r, const char* key, Vec2& out) {
    // An absent key leaves out untouched, which keeps the default or the value an anchor preset
    // gave.
    if (!r.contains(key)) return true;
    const json& v = r[key];
    // A single number fills both axes: a scale of 2 means (2, 2).
    if (v.is_number()) { out = {v.get<float>(), v.get<float>()}; return true; }
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) {
      out = {v[0].get<float>(), v[1].get<float>()};
      return true;
    }
    currentWhere_ += ", rect." + std::string(key);
    Fail("expected [x, y]");
    return false;
  }

  bool ReadRect(const json& r, GameObject& o) {
    if (!r.is_object()) { Fail("\"rect\" must be an object"); return false; }
    static const std::map<std::string, std::pair<Vec2, Vec2>> presets = {
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"stretch", {{0, 0}, {1, 1}}},
        {"top", {{0.5f, 1}, {0.5f, 1}}},          {"bottom", {{0.5f, 0}, {0.5f, 0}}},
        {"left", {{0, 0.5f}, {0, 0.5f}}},         {"right", {{1, 0.5f}, {1, 0.5f}}},
        {"topLeft", {{0, 1}, {0, 1}}},            {"topRight", {{1, 1}, {1, 1}}},
        {"bottomLeft", {{0, 0}, {0, 0}}},         {"bottomRight", {{1, 0}, {1, 0}}},
        {"topStretch", {{0, 1}, {1, 1}}},         {"bottomStretch", {{0, 0}, {1, 0}}},
        {"middleStretch", {{0, 0.5f}, {1, 0.5f}}}, {"leftStretch", {{0, 0}, {0, 1}}},
        {"rightStretch", {{1, 0}, {1, 1}}},       {"centerStretch", {{0.5f, 0}, {0.5f, 1}}}};
    // The preset is applied before the single keys, whatever their order in the file, so
    // anchorMin, anchorMax and size can refine it. With "topStretch" x runs from 0 to 1 and y
    // stays at 1, so the size starts as (0, 100).
    if (r.contains("anchor")) {
      auto it = r["anchor"].is_string() ? presets.find(r["anchor"].get<std::string>()) : presets.end();
      if (it == presets.end()) { Fail("unknown rect.anchor"); return false; }
      o.anchorMin_ = it->second.first;
      o.anchorMax_ = it->second.second;
      // A stretched axis fills its parent unless a size is given.
      o.sizeDelta_ = {o.anchorMin_.x != o.anchorMax_.x ? 0.0f : 100.0f,
                      o.anchorMin_.y != o.anchorMax_.y ? 0.0f : 100.0f};
    }
    for (auto it = r.begin(); it != r.end(); ++it)
      if (std::find(std::begin(kRectKeys), std::end(kRectKeys), it.key()) == std::end(kRectKeys)) {
        Fail("unknown key rect." + it.key());
        return false;
      }
    if (!ReadVec2(r, "anchorMin", o.anchorMin_) || !ReadVec2(r, "anchorMax", o.anchorMax_) ||
        !ReadVec2(r, "pivot", o.pivot_) || !ReadVec2(r, "pos", o.anchoredPosition_) ||
        !ReadVec2(r, "size", o.sizeDelta_))
      return false;
    if (r.contains("rotation")) {
      const json& v = r["rotation"];
      // One number is a turn about z; a list of three sets all the angles.
      if (v.is_number()) o.localEuler_ = {0, 0, v.get<float>()};
      else if (v.is_array() && v.size() == 3) o.localEuler_ = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      else { Fail("rect.rotation must be degrees or [x, y, z]"); return false; }
    }
    if (r.contains("scale")) {
      // Starts at 1, and z stays 1, as a rect is scaled in its plane only.
      Vec2 s{1, 1};
      if (!ReadVec2(r, "scale", s)) return false;
      o.localScale_ = {s.x, s.y, 1};
    }
    if (r.contains("z") && r["z"].is_number()) o.posZ_ = r["z"].get<float>();
    return true;
  }

  std::string source_;
  std::string error_;
  std::string currentWhere_;
  // Not owning; Build holds the tree and hands it to its caller.
  GameObject* root_ = nullptr;
  std::vector<std::function<void()>> fixups_;
  std::vector<std::string> fixupWhere_;
};

namespace {
// Kept per resource folder: a template found missing in one folder may exist in another.
std::map<std::string, std::unique_ptr<GameObject>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<GameObject>, std::less<>> cache;
  static unsigned generation = resources::RootGeneration();
  // Checked at each access, so a change of root empties the cache at the next use. Pointers handed
  // out earlier are dead from then on.
  if (generation != resources::RootGeneration()) {
    cache.clear();
    generation = resources::RootGeneration();
  }
  return cache;
}

const GameObject* BuildAndCache(const std::string& path, const std::string& text) {
  std::string why;
  json j = ParseJson(text, &why);
  std::unique_ptr<GameObject> root;
  if (j.is_discarded()) {
    LogError("template " + path + ": " + why);
  } else {
    std::string error;
    root = BuildTemplate(j, path, error);
    if (!root) LogError(error);
  }
  // A bad template is remembered as missing so the error is logged once.
  auto& slot = Cache()[path];
  slot = std::move(root);
  return slot.get();
}
}  // namespace

std::unique_ptr<GameObject> BuildTemplate(const json& root, const std::string& source, std::string& error) {
  TemplateLoader loader(source);
  try {
    return loader.Build(root, error);
  } catch (const std::exception& e) {
    error = "template " + source + ": " + e.what();
    return nullptr;
  }
}

json ExpandTemplate(const json& root, const std::string& source, std::string& error) {
  TemplateLoader loader(source);
  try {
    return loader.ExpandAll(root, error);
  } catch (const std::exception& e) {
    error = "template " + source + ": " + e.what();
    return nullptr;
  }
}

const GameObject* LoadTemplate(std::string_view path) {
  auto it = Cache().find(path);
  // A path that failed before is found here with a null tree, so it returns null without reading
  // or logging again.
  if (it != Cache().end()) return it->second.get();
  auto text = resources::ReadText(path);
  if (!text) {
    LogError("template " + std::string(path) + ": no such resource");
    Cache()[std::string(path)] = nullptr;
    return nullptr;
  }
  return BuildAndCache(std::string(path), *text);
}

// Does not look in the cache first, so the given text replaces a template already loaded from that
// path, and no file of that name is needed.
const GameObject* RegisterTemplate(const std::string& path, const std::string& jsonText) {
  return BuildAndCache(path, jsonText);
}

// Destroys the cached trees, so pointers obtained from LoadTemplate or RegisterTemplate must be
// dropped before this is called.
void ClearTemplateCache() { Cache().clear(); }

}  // namespace mv
