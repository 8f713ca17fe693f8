// reflect.cpp: the type registry, the Click wiring and running call lists
#include "engine/core/reflect.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace mv {
namespace {

// Keeps the table of registered component types and answers lookups in it by name or by C++ type.
// Registration fills a TypeInfo and files it. The first lookup of a type then merges in what its
// bases declare, so lookups have to wait until all types are registered. The name map owns each
// TypeInfo and the type map points at the same object. Running a call list or the start bindings
// goes from a component through Type() to these merged lists.
struct Registry {
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Built on first use, because registrations run from static initializers in other source files,
// whose order is not fixed.
Registry& R() {
  static Registry r;
  return r;
}

// Appends the base's fields and operations once every type has registered.
void Finalize(TypeInfo& info) {
  if (info.finalized) return;
  // Set before the base is looked up, so an unknown base is logged once per type and inherited
  // entries are never appended twice.
  info.finalized = true;
  if (info.baseName.empty() || info.baseName == "Component") return;
  auto it = R().byName.find(info.baseName);
  if (it == R().byName.end()) {
    LogError("type " + info.name + ": unknown base type " + info.baseName);
    return;
  }
  // The base is completed first, so its lists already hold its own ancestors' entries: with C on B
  // on A, C copies A's fields out of B.
  Finalize(*it->second);
  // A name the type declares itself wins; the base's entry of that name is left out.
  for (const auto& f : it->second->fields)
    if (!info.FindField(f.name)) info.fields.push_back(f);
  for (const auto& m : it->second->methods)
    if (!info.FindMethod(m.name)) info.methods.push_back(m);
  // Bindings have no name to compare, so all of the base's are added, after the type's own.
  for (const auto& b : it->second->startBindings) info.startBindings.push_back(b);
}

}  // namespace

// The result points into the vector and holds only until an entry is added; FindType merges the
// base's entries before handing a type out.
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

void DeclareField(TypeDeclaration& d, const char* name, const FieldCodec& codec, FieldAt at, FieldCopy copy) {
  d.fields.push_back({name, &codec, std::move(at), std::move(copy), codec.refs});
}

void DeclareMethod(TypeDeclaration& d, const char* name, Invoke invoke) {
  d.methods.push_back({name, std::move(invoke)});
}

void DeclareStartBinding(TypeDeclaration& d, std::function<void(Component&)> bind) {
  d.startBindings.push_back(std::move(bind));
}

bool RegisterDeclaredType(const char* name, const char* base, std::type_index type, CreateFn create,
                          unsigned char steps, const std::function<void(TypeDeclaration&)>& declare) {
  auto info = std::make_unique<TypeInfo>();
  declare(*info);
  info->name = name;
  info->baseName = base;
  info->type = type;
  // Null for an abstract type, which can be looked up and inherited from but not created.
  if (create) info->create = create;
  info->steps = steps;
  RegisterTypeInfo(std::move(info));
  return true;
}

void RunStartBindings(Component& c) {
  for (const auto& bind : c.Type().startBindings) bind(c);
}

GameObject* FindDescendant(const Component& c, const std::string& name) {
  GameObject* root = c.gameObject();
  if (!root) return nullptr;
  // Pushed in reverse so the first child is on top. The walk is depth first in draw order: with
  // children A (holding A1) and B it tests A, A1, B, and the first match wins.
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
  // Looks up the exact dynamic type, so an unregistered subclass of a registered type gets the
  // empty fallback, not its base's entry.
  const TypeInfo* t = FindType(std::type_index(typeid(*this)));
  return t ? *t : unknown;
}

int ArgOf<int>::Get(const CallArg& a, const PointerEvent*) {
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  return a.kind == CallArg::Kind::Float ? static_cast<int>(a.f) : a.i;
}
float ArgOf<float>::Get(const CallArg& a, const PointerEvent*) {
  return a.kind == CallArg::Kind::Int ? static_cast<float>(a.i) : a.f;
}
bool ArgOf<bool>::Get(const CallArg& a, const PointerEvent*) { return a.b || a.i != 0; }
std::string ArgOf<std::string>::Get(const CallArg& a, const PointerEvent*) { return a.s; }
GameObject* ArgOf<GameObject*>::Get(const CallArg& a, const PointerEvent* e) {
  return a.object ? a.object.get() : (e ? e->target : nullptr);
}
const PointerEvent& ArgOf<PointerEvent>::Get(const CallArg&, const PointerEvent* e) {
  static const PointerEvent none{};
  return e ? *e : none;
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
