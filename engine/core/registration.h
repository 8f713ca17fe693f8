// registration.h: what a component's .cpp includes to register its fields and operations by name
//
//   // level03.cpp
//   MV_COMPONENT(Level3, LevelBase) {
//     MV_CLICK(RightButton, RightAnswer);   // a button field, and what its click runs
//     MV_FIELD(answer);                     // filled from the template
//     MV_METHOD(OnClickAnswer);             // what a template's call list may name
//   }
//
// The template loader fills fields from JSON through the registry, clone copies them, and
// templates bind pointer events and button clicks to the operations by name. Base-class fields
// and operations are found through the base's name. How a field type is read and copied is the
// engine's business (engine/core/reflect.h, field_traits.h): a registering file sees only a
// handle to it, so it compiles without the JSON reader and a change there rebuilds the engine only.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace mv {

// How one field type is read from a template and copied by clone (defined in reflect.h).
struct FieldCodec;
// What one type's registration declares (defined in reflect.h).
struct TypeDeclaration;
// A template's calls and what a bound operation is given (engine/core/calls.h).
struct CallArg;
struct PersistentCall;
struct PointerEvent;

// Picks the codec of a field type F: CodecFor(FieldTag<F>{}).
template <class F> struct FieldTag {};

// The field types the engine reads (field_traits.cpp). An engine type with a template form of
// its own declares its CodecFor beside the type (RectOffset, AnimatorState).
const FieldCodec& CodecFor(FieldTag<int>);
const FieldCodec& CodecFor(FieldTag<float>);
const FieldCodec& CodecFor(FieldTag<bool>);
const FieldCodec& CodecFor(FieldTag<std::string>);
const FieldCodec& CodecFor(FieldTag<Vec2>);
const FieldCodec& CodecFor(FieldTag<Vec3>);
const FieldCodec& CodecFor(FieldTag<Color>);
const FieldCodec& CodecFor(FieldTag<std::vector<PersistentCall>>);  // a CallList
const FieldCodec& CodecFor(FieldTag<Ref<GameObject>>);

// The generic codecs the templates below hand their type's few operations to; each is built
// once per type and kept.
using SetEnumFn = void (*)(void* field, int value);
using CopyFn = void (*)(const void* src, void* dst);
const FieldCodec& EnumCodec(std::type_index type, SetEnumFn set, CopyFn copy);
using IsAFn = bool (*)(const Component&);
const FieldCodec& ComponentRefCodec(std::type_index type, IsAFn isA);
// A list's items: their count, a new count, and item i (a reference item as its RefBase).
struct ListOps {
  size_t (*size)(const void* list);
  void (*resize)(void* list, size_t size);
  void* (*at)(void* list, size_t index);
};
const FieldCodec& ListCodec(std::type_index type, const FieldCodec& item, ListOps ops);

// A field's address as its codec reads it: a reference as its RefBase, anything else as itself.
template <class F>
void* FieldAddress(F& field) {
  if constexpr (std::is_base_of_v<RefBase, F>) return static_cast<RefBase*>(&field);
  else return &field;
}

template <class E>
  requires std::is_enum_v<E>
const FieldCodec& CodecFor(FieldTag<E>) {
  return EnumCodec(
      typeid(E), [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); },
      [](const void* s, void* d) { *static_cast<E*>(d) = *static_cast<const E*>(s); });
}

template <class T>
const FieldCodec& CodecFor(FieldTag<Ref<T>>) {
  static_assert(std::is_base_of_v<Component, T>, "a reference field points at a GameObject or a component");
  return ComponentRefCodec(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
}

template <class E>
const FieldCodec& CodecFor(FieldTag<std::vector<E>>) {
  static_assert(!std::is_same_v<E, bool>, "a list of flags is a std::vector<int>");
  using List = std::vector<E>;
  return ListCodec(typeid(List), CodecFor(FieldTag<E>{}),
                   {[](const void* l) { return static_cast<const List*>(l)->size(); },
                    [](void* l, size_t n) {
                      static_cast<List*>(l)->clear();
                      static_cast<List*>(l)->resize(n);
                    },
                    [](void* l, size_t i) { return FieldAddress((*static_cast<List*>(l))[i]); }});
}

// Points `ref` at `o`, or at o's component of the ref's type; false when o has none.
template <class F>
bool PointAt(Ref<F>& ref, GameObject& o) {
  if constexpr (std::is_same_v<F, GameObject>) ref = &o;
  else ref = o.template GetComponent<F>();
  return static_cast<bool>(ref);
}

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

// The value a template's call argument gives a parameter of type A (reflect.cpp); an operation
// taking a PointerEvent gets the event.
template <class A> struct ArgOf;
template <> struct ArgOf<int> { static int Get(const CallArg& a, const PointerEvent* e); };
template <> struct ArgOf<float> { static float Get(const CallArg& a, const PointerEvent* e); };
template <> struct ArgOf<bool> { static bool Get(const CallArg& a, const PointerEvent* e); };
template <> struct ArgOf<std::string> { static std::string Get(const CallArg& a, const PointerEvent* e); };
template <> struct ArgOf<GameObject*> { static GameObject* Get(const CallArg& a, const PointerEvent* e); };
template <> struct ArgOf<PointerEvent> { static const PointerEvent& Get(const CallArg& a, const PointerEvent* e); };

// What TypeBuilder files with the declaration being built (reflect.cpp).
using FieldAt = std::function<void*(Component&)>;
// Copies a field from one component of the type to another; empty: the codec copies it.
using FieldCopy = std::function<void(const Component& src, Component& dst)>;
using Invoke = std::function<void(Component&, const CallArg&, const PointerEvent*)>;
void DeclareField(TypeDeclaration& d, const char* name, const FieldCodec& codec, FieldAt at, FieldCopy copy);
void DeclareMethod(TypeDeclaration& d, const char* name, Invoke invoke);
void DeclareStartBinding(TypeDeclaration& d, std::function<void(Component&)> bind);

template <class T>
class TypeBuilder {
 public:
  using Self = T;
  explicit TypeBuilder(TypeDeclaration& declaration) : declaration_(declaration) {}

  template <class F, class C>
  TypeBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // A plain value is copied by assignment here, where its type is known: clone copies every
    // field of every component, and most are numbers, flags, colours and texts.
    FieldCopy copy;
    if constexpr (std::is_trivially_copyable_v<F> || std::is_same_v<F, std::string>)
      copy = [member](const Component& s, Component& d) { static_cast<T&>(d).*member = static_cast<const T&>(s).*member; };
    DeclareField(declaration_, name, CodecFor(FieldTag<F>{}),
                 [member](Component& c) { return FieldAddress(static_cast<T&>(c).*member); }, std::move(copy));
    return *this;
  }

  // A control field and its click handler, declared once:
  //   MV_CLICK(RightButton, RightAnswer);  // r.Click("RightButton", &Level3::RightButton, &Level3::RightAnswer)
  // The field loads from the template like any other; when the template leaves it out, the
  // descendant named after it is used. The handler is wired just before the component's Start
  // and runs only while the component lives. `B` is any component with AddListener(owner, fn).
  template <class B, class C, class D>
  TypeBuilder& Click(const char* name, Ref<B> C::*field, void (D::*op)()) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>);
    Field(name, field);
    DeclareStartBinding(declaration_, [name, field, op](Component& c) {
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
    DeclareStartBinding(declaration_,
                        [name, field](Component& c) { ResolveByName(c, name, static_cast<T&>(c).*field); });
    return *this;
  }
  // A list of controls sharing one handler, which is told the index of the one clicked.
  template <class B, class C, class D>
  TypeBuilder& Click(const char* name, std::vector<Ref<B>> C::*field, void (D::*op)(int)) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>);
    Field(name, field);
    DeclareStartBinding(declaration_, [name, field, op](Component& c) {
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
    DeclareMethod(declaration_, name,
                  [m](Component& c, const CallArg&, const PointerEvent*) { (static_cast<T&>(c).*m)(); });
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Method(const char* name, void (C::*m)(A)) {
    using Plain = std::remove_cvref_t<A>;
    DeclareMethod(declaration_, name, [m](Component& c, const CallArg& a, const PointerEvent* e) {
      (static_cast<T&>(c).*m)(ArgOf<Plain>::Get(a, e));
    });
    return *this;
  }

 private:
  TypeDeclaration& declaration_;
};

// The type a builder registers, as the MV_ shorthands below name its members.
template <class Builder> using SelfOf = typename std::remove_reference_t<Builder>::Self;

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

// Files a type with the registry; `declare` fills in its declaration. What MV_COMPONENT calls.
using CreateFn = std::unique_ptr<Component> (*)();
bool RegisterDeclaredType(const char* name, const char* base, std::type_index type, CreateFn create,
                          unsigned char steps, const std::function<void(TypeDeclaration&)>& declare);

template <class T>
bool RegisterType(const char* name, const char* base, void (*reflect)(TypeBuilder<T>&)) {
  CreateFn create = nullptr;
  if constexpr (!std::is_abstract_v<T>) create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  return RegisterDeclaredType(name, base, typeid(T), create, OverriddenSteps<T>(),
                              [reflect](TypeDeclaration& d) {
                                TypeBuilder<T> builder(d);
                                reflect(builder);
                              });
}

}  // namespace mv

// Inside a registration, a member filed under its own name, the name its template uses:
//   MV_CLICK(RightButton, RightAnswer);  MV_FIELD(answer);  MV_PART(menu);  MV_METHOD(OnClickAnswer);
// The builder's own calls (r.Field("name", &Type::member)) remain for a name of another spelling.
#define MV_FIELD(member) r.Field(#member, &::mv::SelfOf<decltype(r)>::member)
#define MV_PART(member) r.Part(#member, &::mv::SelfOf<decltype(r)>::member)
#define MV_CLICK(member, op) r.Click(#member, &::mv::SelfOf<decltype(r)>::member, &::mv::SelfOf<decltype(r)>::op)
#define MV_METHOD(op) r.Method(#op, &::mv::SelfOf<decltype(r)>::op)

#define MV_COMPONENT(Type, Base)                                                       \
  static void MvReflect_##Type(::mv::TypeBuilder<Type>& r);                             \
  [[maybe_unused]] static const bool kMvRegistered_##Type =                             \
      ::mv::RegisterType<Type>(#Type, #Base, &MvReflect_##Type);                        \
  static void MvReflect_##Type([[maybe_unused]] ::mv::TypeBuilder<Type>& r)
