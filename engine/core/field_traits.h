// field_traits.h: how each reflected field type is read from a template and copied by clone
//
// The readers are plain functions defined in field_traits.cpp, so a unit that registers fields
// needs only json_fwd.hpp; the templates here only adapt them to a field's C++ type.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/reflect.h"

namespace mv {

bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadCallList(CallList& out, const nlohmann::json& j, RefResolver& r, std::string& err);
void CopyCallList(const CallList& s, CallList& d, const CloneMap& m);

// Helpers the templates below share, in field_traits.cpp.
// An integer for an enumeration field.
bool ReadEnumValue(int& v, const nlohmann::json& j, std::string& err);
// The length of a list field, or false with `err` set when `j` is no list.
bool ReadListSize(const nlohmann::json& j, size_t& size, std::string& err);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t index);
// Names the failing item in `err`; always false.
bool FailListItem(size_t index, std::string& err);
// "@path" for a reference to an object; null clears it at once.
bool ReadObjectRef(Ref<GameObject>& v, const nlohmann::json& j, RefResolver& r, std::string& err);
// "@path" or "@path:Component" for a reference to a component, resolved once the tree exists:
// `pick` chooses the component of a path without one, `assign` stores a match (null clears)
// and is false when the component is not of the field's type.
bool ReadComponentRef(const nlohmann::json& j, RefResolver& r, std::string& err,
                      std::function<Component*(GameObject*)> pick, std::function<bool(Component*)> assign);

template <class T>
struct PlainFieldTraits {
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<int> : PlainFieldTraits<int> {
  static bool Load(int& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainFieldTraits<E> {
  static bool Load(E& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    int value = 0;
    if (!ReadEnumValue(value, j, err)) return false;
    v = static_cast<E>(value);
    return true;
  }
};

template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
  static bool Load(float& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static bool Load(bool& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static bool Load(std::string& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
  static bool Load(Vec2& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
  static bool Load(Vec3& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static bool Load(Color& v, const nlohmann::json& j, RefResolver&, std::string& err);
};

template <class E>
struct FieldTraits<std::vector<E>, std::enable_if_t<!std::is_same_v<E, PersistentCall>>> {
  static bool Load(std::vector<E>& v, const nlohmann::json& j, RefResolver& r, std::string& err) {
    size_t size = 0;
    if (!ReadListSize(j, size, err)) return false;
    v.clear();
    v.resize(size);
    for (size_t i = 0; i < size; ++i)
      if (!FieldTraits<E>::Load(v[i], ListItem(j, i), r, err)) return FailListItem(i, err);
    return true;
  }
  static void Copy(const std::vector<E>& s, std::vector<E>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<E>::Copy(s[i], d[i], m);
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static bool Load(Ref<T>& v, const nlohmann::json& j, RefResolver& r, std::string& err) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return ReadObjectRef(v, j, r, err);
    } else {
      Ref<T>* field = &v;
      return ReadComponentRef(
          j, r, err, [](GameObject* o) -> Component* { return o->GetComponent<T>(); },
          [field](Component* c) {
            T* typed = dynamic_cast<T*>(c);
            if (c && !typed) return false;
            *field = typed;
            return true;
          });
    }
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) {
    T* target = s.get();
    if (Object* mapped = m.Find(target)) d = static_cast<T*>(mapped);
    else d = s;
  }
};

template <>
struct FieldTraits<CallList> {
  static bool Load(CallList& v, const nlohmann::json& j, RefResolver& r, std::string& err) {
    return ReadCallList(v, j, r, err);
  }
  static void Copy(const CallList& s, CallList& d, const CloneMap& m) { CopyCallList(s, d, m); }
};

}  // namespace mv
