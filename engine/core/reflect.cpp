// reflect.cpp: the type registry, call lists and the JSON forms shared by the field types
#include "engine/core/reflect.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/log.h"

namespace mv {
namespace {

struct Registry {
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& R() {
  static Registry r;
  return r;
}

// Appends the base's fields and operations once every type has registered.
void Finalize(TypeInfo& info) {
  if (info.finalized) return;
  info.finalized = true;
  if (info.baseName.empty() || info.baseName == "Component") return;
  auto it = R().byName.find(info.baseName);
  if (it == R().byName.end()) {
    LogError("type " + info.name + ": unknown base type " + info.baseName);
    return;
  }
  Finalize(*it->second);
  for (const auto& f : it->second->fields)
    if (!info.FindField(f.name)) info.fields.push_back(f);
  for (const auto& m : it->second->methods)
    if (!info.FindMethod(m.name)) info.methods.push_back(m);
  for (const auto& b : it->second->startBindings) info.startBindings.push_back(b);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void RegisterTypeInfo(std::unique_ptr<TypeInfo> info) {
  auto& r = R();
  if (r.byName.count(info->name) != 0) {
    // Templates name types by their name: a second one would silently take the first's place.
    // Registration runs before main, when the log may still be quiet: say it on stderr too.
    std::string message = "type " + info->name + " is registered twice (MV_COMPONENT with one name)";
    LogError(message);
    std::fprintf(stderr, "fatal: %s\n", message.c_str());
    std::abort();
  }
  TypeInfo* raw = info.get();
  r.byType[info->type] = raw;
  r.byName[info->name] = std::move(info);
}

void RunStartBindings(Component& c) {
  for (const auto& bind : c.Type().startBindings) bind(c);
}

GameObject* FindDescendant(const Component& c, const std::string& name) {
  GameObject* root = c.gameObject();
  if (!root) return nullptr;
  std::vector<GameObject*> stack(root->children().rbegin(), root->children().rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->name == name) return o;
    stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
  }
  return nullptr;
}

void LogMissingControl(const Component& c, const char* name) {
  std::string where = c.gameObject() ? c.gameObject()->Path() : std::string("?");
  LogError(c.Type().name + " at " + where + ": the template gives no " + name);
}

const TypeInfo* FindType(const std::string& name) {
  auto it = R().byName.find(name);
  if (it == R().byName.end()) return nullptr;
  Finalize(*it->second);
  return it->second.get();
}

const TypeInfo* FindType(std::type_index type) {
  auto it = R().byType.find(type);
  if (it == R().byType.end()) return nullptr;
  Finalize(*it->second);
  return it->second;
}

const TypeInfo& Component::Type() const {
  static const TypeInfo unknown = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  const TypeInfo* t = FindType(std::type_index(typeid(*this)));
  return t ? *t : unknown;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      v[k] = (hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& e : j)
      if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
  }
  return false;
}

bool ReadCallList(CallList& out, const nlohmann::json& j, RefResolver& r, std::string& err) {
  if (!j.is_array()) {
    err = "expected a list of calls [{\"target\": \"@path\", \"method\": \"Name\"}]";
    return false;
  }
  out.clear();
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
      err = "call " + std::to_string(i) + ": needs a \"method\"";
      return false;
    }
    std::string target = e.value("target", std::string("@"));
    std::string method = e["method"].get<std::string>();
    PersistentCall* call = &out[i];
    call->method = method;
    if (e.contains("arg")) {
      const auto& a = e["arg"];
      CallArg& arg = call->arg;
      if (a.is_boolean()) { arg.kind = CallArg::Kind::Bool; arg.b = a.get<bool>(); }
      else if (a.is_number_integer()) { arg.kind = CallArg::Kind::Int; arg.i = a.get<int>(); arg.f = static_cast<float>(arg.i); }
      else if (a.is_number()) { arg.kind = CallArg::Kind::Float; arg.f = a.get<float>(); }
      else if (a.is_string() && a.get<std::string>().rfind('@', 0) == 0) {
        arg.kind = CallArg::Kind::Object;
        std::string text = a.get<std::string>();
        r.Defer([call, text, &r] {
          std::string error;
          GameObject* o = r.ResolveObject(text, error);
          if (!o) r.Fail(error);
          call->arg.object = o;
        });
      } else if (a.is_string()) { arg.kind = CallArg::Kind::String; arg.s = a.get<std::string>(); }
      else { err = "call " + std::to_string(i) + ": unsupported \"arg\""; return false; }
    }
    r.Defer([call, target, method, &r] {
      std::string error;
      Component* c = r.ResolveComponent(target, error, [&method](GameObject* o) -> Component* {
        for (const auto& comp : o->components())
          if (comp->Type().FindMethod(method)) return comp.get();
        return nullptr;
      });
      if (!c) { r.Fail(error.empty() ? target + " has no operation " + method : error); return; }
      if (!c->Type().FindMethod(method)) {
        r.Fail(c->Type().name + " has no operation " + method);
        return;
      }
      call->target = c;
    });
  }
  return true;
}

void CopyCallList(const CallList& s, CallList& d, const CloneMap& m) {
  d = s;
  for (auto& call : d) {
    if (Object* t = m.Find(call.target.get())) call.target = static_cast<Component*>(t);
    if (Object* o = m.Find(call.arg.object.get())) call.arg.object = static_cast<GameObject*>(o);
  }
}

void InvokeCalls(const CallList& calls, const PointerEvent* event) {
  // A call may destroy or change the list's owner: work on a copy.
  CallList copy = calls;
  for (const auto& call : copy) {
    Component* c = call.target.get();
    if (!c) continue;
    const MethodInfo* m = c->Type().FindMethod(call.method);
    if (!m) {
      LogWarning(c->Type().name + " has no operation " + call.method);
      continue;
    }
    m->invoke(*c, call.arg, event);
  }
}

}  // namespace mv
