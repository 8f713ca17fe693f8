// reflect.h: component types register their fields and public operations by name, once
//
//   // level3.cpp
//   MV_COMPONENT(Level3, LevelBase) {
//     r.Field("answer", &Level3::answer);
//     r.Method("OnClickAnswer", &Level3::OnClickAnswer);
//   }
//
// The template loader fills fields from JSON through this table, clone copies them, and
// templates bind pointer events and button clicks to the operations by name. Base-class
// fields and operations are found through the base's name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"

namespace mv {

// What a pointer event tells its handler.
struct PointerEvent {
  Vec2 position;        // display pixels, origin top-left
  Vec2 delta;           // movement since the last event, pixels
  Vec2 pressPosition;
  Vec2 scroll;          // wheel steps of a Scroll event; +y shows what is further up
  GameObject* target = nullptr;      // the object whose binding or button took the event
  GameObject* pressTarget = nullptr;
};

// The argument a template gives a bound operation.
struct CallArg {
  enum class Kind { None, Int, Float, String, Bool, Object } kind = Kind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<GameObject> object;
};

// One entry of a click list or an event binding: call `method` on `target`.
struct PersistentCall {
  Ref<Component> target;
  std::string method;
  CallArg arg;
};
using CallList = std::vector<PersistentCall>;
// Runs every call of the list, passing the event to operations that take one.
void InvokeCalls(const CallList& calls, const PointerEvent* event = nullptr);

// Maps objects and components of a cloned tree to their copies.
struct CloneMap {
  std::map<const Object*, Object*> map;
  Object* Find(const Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  }
};

// Resolves "@path" texts after a template tree has been built.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // Null, with `error` set, when the path finds nothing.
  virtual GameObject* ResolveObject(const std::string& text, std::string& error) = 0;
  virtual Component* ResolveComponent(const std::string& text, std::string& error,
                                      const std::function<Component*(GameObject*)>& pick) = 0;
  // Runs after the whole tree exists.
  virtual void Defer(std::function<void()> fixup) = 0;
  virtual void Fail(const std::string& message) = 0;
};

// How a field type is read from JSON and copied by clone. Specialised below and in reflect.cpp.
template <class T, class = void>
struct FieldTraits;

// What a field's JSON form holds of "@path" texts: the loader re-roots them where an included
// template lands, and binds a single reference the template leaves out by its name.
enum class RefKind { None, One, List, Calls };
template <class F> struct RefKindOf { static constexpr RefKind value = RefKind::None; };
template <class T> struct RefKindOf<Ref<T>> { static constexpr RefKind value = RefKind::One; };
template <class T> struct RefKindOf<std::vector<Ref<T>>> { static constexpr RefKind value = RefKind::List; };
template <> struct RefKindOf<CallList> { static constexpr RefKind value = RefKind::Calls; };

// Points `ref` at `o`, or at o's component of the ref's type; false when o has none.
template <class F>
bool PointAt(Ref<F>& ref, GameObject& o) {
  if constexpr (std::is_same_v<F, GameObject>) ref = &o;
  else ref = o.template GetComponent<F>();
  return static_cast<bool>(ref);
}

struct FieldInfo {
  std::string name;
  // Reads the JSON value into the field; false with `error` set when it does not fit.
  std::function<bool(Component&, const nlohmann::json&, RefResolver&, std::string& error)> load;
  std::function<void(const Component& src, Component& dst, const CloneMap&)> copy;
  RefKind refs = RefKind::None;
  // For a single reference (RefKind::One): PointAt on the field.
  std::function<bool(Component&, GameObject&)> bind;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const CallArg&, const PointerEvent*)> invoke;
};

// What one type's registration declares. The registry keeps it with the rest of what it knows
// of the type (engine/core/type_registry.h, which registering code does not need).
struct TypeDeclaration {
  std::vector<FieldInfo> fields;    // own fields, then the base's (after the registry links them)
  std::vector<MethodInfo> methods;
  // Wiring declared with Click: run on a component just before its Start, own type's first.
  std::vector<std::function<void(Component&)>> startBindings;
};

// Files a type and its declaration with the registry; what MV_COMPONENT calls.
bool RegisterDeclaredType(const char* name, const char* base, std::type_index type,
                          std::function<std::unique_ptr<Component>()> create, unsigned char steps,
                          TypeDeclaration declaration);
// The object named `name` among the component's object's descendants, hidden ones included.
GameObject* FindDescendant(const Component& c, const std::string& name);
// Logs that a control the type declares is missing from its template.
void LogMissingControl(const Component& c, const char* name);
// Fills an empty `ref` with the descendant named `name` (or its component of the ref's type),
// as the template loader does for every reference a template leaves out, so a component added
// by code finds its controls too; logs and answers false when there is none.
template <class F>
bool ResolveByName(const Component& c, const char* name, Ref<F>& ref) {
  if (!ref)
    if (GameObject* o = FindDescendant(c, name)) PointAt(ref, *o);
  if (!ref) LogMissingControl(c, name);
  return static_cast<bool>(ref);
}

// Strings written in templates for a call argument of each C++ parameter type.
template <class A> struct ArgOf;
template <> struct ArgOf<int> { static int Get(const CallArg& a, const PointerEvent*) { return a.kind == CallArg::Kind::Float ? static_cast<int>(a.f) : a.i; } };
template <> struct ArgOf<float> { static float Get(const CallArg& a, const PointerEvent*) { return a.kind == CallArg::Kind::Int ? static_cast<float>(a.i) : a.f; } };
template <> struct ArgOf<bool> { static bool Get(const CallArg& a, const PointerEvent*) { return a.b || a.i != 0; } };
template <> struct ArgOf<std::string> { static std::string Get(const CallArg& a, const PointerEvent*) { return a.s; } };
template <> struct ArgOf<GameObject*> { static GameObject* Get(const CallArg& a, const PointerEvent* e) { return a.object ? a.object.get() : (e ? e->target : nullptr); } };
template <> struct ArgOf<PointerEvent> { static PointerEvent Get(const CallArg&, const PointerEvent* e) { return e ? *e : PointerEvent{}; } };

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeDeclaration& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.load = [member](Component& c, const nlohmann::json& j, RefResolver& r, std::string& err) {
      return FieldTraits<F>::Load(static_cast<T&>(c).*member, j, r, err);
    };
    f.copy = [member](const Component& s, Component& d, const CloneMap& m) {
      FieldTraits<F>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, m);
    };
    f.refs = RefKindOf<F>::value;
    if constexpr (RefKindOf<F>::value == RefKind::One)
      f.bind = [member](Component& c, GameObject& o) { return PointAt(static_cast<T&>(c).*member, o); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A control field and its click handler, declared once:
  //   r.Click("RightButton", &Level3::RightButton, &Level3::RightAnswer);
  // The field loads from the template like any other; when the template leaves it out, the
  // descendant named after it is used. The handler is wired just before the component's Start
  // and runs only while the component lives. `B` is any component with AddListener(owner, fn).
  template <class B, class C, class D>
  TypeBuilder& Click(const char* name, Ref<B> C::*field, void (D::*op)()) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>);
    Field(name, field);
    info_.startBindings.push_back([name, field, op](Component& c) {
      T& self = static_cast<T&>(c);
      Ref<B>& control = self.*field;
      if (!ResolveByName(c, name, control)) return;
      T* owner = &self;
      control->AddListener(owner, [owner, op] { (owner->*op)(); });
    });
    return *this;
  }
  // A field for an object of the template (or a component on it), found like a Click control:
  // when the template leaves it out, the descendant named after the field is used, just
  // before the component's Start.
  template <class F, class C>
  TypeBuilder& Part(const char* name, Ref<F> C::*field) {
    static_assert(std::is_base_of_v<C, T>);
    Field(name, field);
    info_.startBindings.push_back(
        [name, field](Component& c) { ResolveByName(c, name, static_cast<T&>(c).*field); });
    return *this;
  }
  // A list of controls sharing one handler, which is told the index of the one clicked.
  template <class B, class C, class D>
  TypeBuilder& Click(const char* name, std::vector<Ref<B>> C::*field, void (D::*op)(int)) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>);
    Field(name, field);
    info_.startBindings.push_back([name, field, op](Component& c) {
      T& self = static_cast<T&>(c);
      T* owner = &self;
      const auto& controls = self.*field;
      if (controls.empty()) return LogMissingControl(c, name);
      for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i]) { LogMissingControl(c, name); continue; }
        int index = static_cast<int>(i);
        controls[i]->AddListener(owner, [owner, op, index] { (owner->*op)(index); });
      }
    });
    return *this;
  }

  template <class C>
  TypeBuilder& Method(const char* name, void (C::*m)()) {
    return Add(name, [m](Component& c, const CallArg&, const PointerEvent*) { (static_cast<T&>(c).*m)(); });
  }
  template <class C, class A>
  TypeBuilder& Method(const char* name, void (C::*m)(A)) {
    using Plain = std::remove_cvref_t<A>;
    return Add(name, [m](Component& c, const CallArg& a, const PointerEvent* e) {
      (static_cast<T&>(c).*m)(ArgOf<Plain>::Get(a, e));
    });
  }

 private:
  TypeBuilder& Add(const char* name, std::function<void(Component&, const CallArg&, const PointerEvent*)> fn) {
    info_.methods.push_back({name, std::move(fn)});
    return *this;
  }
  TypeDeclaration& info_;
};

// The steps T or one of its bases between it and Component declares: the nearest declaration
// names the class it belongs to.
template <class T>
constexpr unsigned char OverriddenSteps() {
  using Step = void (Component::*)();
  unsigned steps = 0;
  if (!std::is_same_v<decltype(&T::FixedUpdate), Step>) steps |= Component::kFixedUpdate;
  if (!std::is_same_v<decltype(&T::Update), Step>) steps |= Component::kUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), Step>) steps |= Component::kLateUpdate;
  return static_cast<unsigned char>(steps);
}

template <class T>
bool RegisterType(const char* name, const char* base, void (*reflect)(TypeBuilder<T>&)) {
  TypeDeclaration declaration;
  TypeBuilder<T> builder(declaration);
  reflect(builder);
  std::function<std::unique_ptr<Component>()> create;
  if constexpr (!std::is_abstract_v<T>) create = [] { return std::make_unique<T>(); };
  return RegisterDeclaredType(name, base, typeid(T), std::move(create), OverriddenSteps<T>(), std::move(declaration));
}

}  // namespace mv

#define MV_COMPONENT(Type, Base)                                                       \
  static void MvReflect_##Type(::mv::TypeBuilder<Type>& r);                             \
  [[maybe_unused]] static const bool kMvRegistered_##Type =                             \
      ::mv::RegisterType<Type>(#Type, #Base, &MvReflect_##Type);                        \
  static void MvReflect_##Type([[maybe_unused]] ::mv::TypeBuilder<Type>& r)

#include "engine/core/field_traits.h"
