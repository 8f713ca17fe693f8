// template.cpp: building object trees from JSON templates
#include "engine/resources/template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/resources/resources.h"

namespace mv {

using nlohmann::json;

class TemplateLoader : public RefResolver {
 public:
  explicit TemplateLoader(std::string source) : source_(std::move(source)) {}

  std::unique_ptr<GameObject> Build(const json& j, std::string& error) {
    std::unique_ptr<GameObject> root = BuildObject(j, "", 0);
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
    size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
      Component* c = pick(o);
      if (!c) error = "reference " + text + " finds no fitting component";
      return c;
    }
    std::string typeName = text.substr(colon + 1);
    for (const auto& c : o->components())
      for (const TypeInfo* t = &c->Type(); t; t = t->baseName.empty() ? nullptr : FindType(t->baseName))
        if (t->name == typeName) return c.get();
    error = "reference " + text + " finds no component " + typeName;
    return nullptr;
  }

  void Defer(std::function<void()> fixup) override {
    fixups_.push_back(std::move(fixup));
    fixupWhere_.push_back(currentWhere_);
  }

  void Fail(const std::string& message) override {
    if (error_.empty()) error_ = "template " + source_ + ": " + currentWhere_ + ": " + message;
  }

 private:
  static std::string PathPart(const std::string& text) {
    std::string p = text.substr(1);  // drop '@'
    size_t colon = p.rfind(':');
    if (colon != std::string::npos) p = p.substr(0, colon);
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
  }

  // Resolves "include" nodes: the included template's JSON with this node's overrides.
  bool Expand(const json& j, json& out, int depth) {
    if (!j.contains("include")) {
      out = j;
      return true;
    }
    if (depth > 8 || !j["include"].is_string()) {
      Fail("bad or too deeply nested \"include\"");
      return false;
    }
    std::string path = j["include"].get<std::string>();
    auto text = resources::ReadText(path);
    if (!text) {
      Fail("included template " + path + " is missing");
      return false;
    }
    json base = json::parse(*text, nullptr, false);
    if (base.is_discarded()) {
      Fail("included template " + path + " is not valid JSON");
      return false;
    }
    if (!Expand(base, out, depth + 1)) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "include") continue;
      if (it.key() == "rect" && out.contains("rect") && it->is_object()) out["rect"].update(*it);
      else out[it.key()] = *it;
    }
    return true;
  }

  std::unique_ptr<GameObject> BuildObject(const json& raw, const std::string& parentPath, int depth) {
    json j;
    currentWhere_ = "object " + (parentPath.empty() ? std::string("(root)") : parentPath);
    if (!raw.is_object()) {
      Fail("an object must be a JSON object");
      return nullptr;
    }
    if (!Expand(raw, j, depth)) return nullptr;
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
    if (j.contains("children")) {
      if (!j["children"].is_array()) { Fail("\"children\" must be a list"); return nullptr; }
      for (const auto& cj : j["children"]) {
        auto child = BuildObject(cj, path, depth);
        if (!child) return nullptr;
        o->AttachChild(std::move(child));
      }
    }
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
    return true;
  }

  bool ReadVec2(const json& r, const char* key, Vec2& out) {
    if (!r.contains(key)) return true;
    const json& v = r[key];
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
    if (r.contains("anchor")) {
      auto it = r["anchor"].is_string() ? presets.find(r["anchor"].get<std::string>()) : presets.end();
      if (it == presets.end()) { Fail("unknown rect.anchor"); return false; }
      o.anchorMin_ = it->second.first;
      o.anchorMax_ = it->second.second;
      // A stretched axis fills its parent unless a size is given.
      o.sizeDelta_ = {o.anchorMin_.x != o.anchorMax_.x ? 0.0f : 100.0f,
                      o.anchorMin_.y != o.anchorMax_.y ? 0.0f : 100.0f};
    }
    for (auto it = r.begin(); it != r.end(); ++it) {
      static const char* known[] = {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "rotation", "scale", "z"};
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) { Fail("unknown key rect." + it.key()); return false; }
    }
    if (!ReadVec2(r, "anchorMin", o.anchorMin_) || !ReadVec2(r, "anchorMax", o.anchorMax_) ||
        !ReadVec2(r, "pivot", o.pivot_) || !ReadVec2(r, "pos", o.anchoredPosition_) ||
        !ReadVec2(r, "size", o.sizeDelta_))
      return false;
    if (r.contains("rotation")) {
      const json& v = r["rotation"];
      if (v.is_number()) o.localEuler_ = {0, 0, v.get<float>()};
      else if (v.is_array() && v.size() == 3) o.localEuler_ = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      else { Fail("rect.rotation must be degrees or [x, y, z]"); return false; }
    }
    if (r.contains("scale")) {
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
  GameObject* root_ = nullptr;
  std::vector<std::function<void()>> fixups_;
  std::vector<std::string> fixupWhere_;
};

namespace {
// Kept per resource folder: a template found missing in one folder may exist in another.
std::map<std::string, std::unique_ptr<GameObject>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<GameObject>, std::less<>> cache;
  static unsigned generation = resources::RootGeneration();
  if (generation != resources::RootGeneration()) {
    cache.clear();
    generation = resources::RootGeneration();
  }
  return cache;
}

const GameObject* BuildAndCache(const std::string& path, const std::string& text) {
  json j = json::parse(text, nullptr, false);
  std::unique_ptr<GameObject> root;
  if (j.is_discarded()) {
    LogError("template " + path + ": not valid JSON");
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

const GameObject* LoadTemplate(std::string_view path) {
  auto it = Cache().find(path);
  if (it != Cache().end()) return it->second.get();
  auto text = resources::ReadText(path);
  if (!text) {
    LogError("template " + std::string(path) + ": no such resource");
    Cache()[std::string(path)] = nullptr;
    return nullptr;
  }
  return BuildAndCache(std::string(path), *text);
}

const GameObject* RegisterTemplate(const std::string& path, const std::string& jsonText) {
  return BuildAndCache(path, jsonText);
}

void ClearTemplateCache() { Cache().clear(); }

}  // namespace mv
