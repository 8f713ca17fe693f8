// field_traits.h: how each reflected field type is read from a template and copied by clone
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"

namespace mv {

bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadCallList(CallList& out, const nlohmann::json& j, RefResolver& r, std::string& err);
void CopyCallList(const CallList& s, CallList& d, const CloneMap& m);

template <class T>
struct PlainFieldTraits {
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<int> : PlainFieldTraits<int> {
  static bool Load(int& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (j.is_number_integer()) { v = j.get<int>(); return true; }
    if (j.is_number()) { v = static_cast<int>(j.get<double>()); return true; }
    err = "expected an integer";
    return false;
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainFieldTraits<E> {
  static bool Load(E& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (!j.is_number_integer()) { err = "expected an integer (enumeration value)"; return false; }
    v = static_cast<E>(j.get<int>());
    return true;
  }
};

template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
  static bool Load(float& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (!j.is_number()) { err = "expected a number"; return false; }
    v = j.get<float>();
    return true;
  }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static bool Load(bool& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (!j.is_boolean()) { err = "expected true or false"; return false; }
    v = j.get<bool>();
    return true;
  }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static bool Load(std::string& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (!j.is_string()) { err = "expected a string"; return false; }
    v = j.get<std::string>();
    return true;
  }
};

template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
  static bool Load(Vec2& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      err = "expected [x, y]";
      return false;
    }
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
};

template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
  static bool Load(Vec3& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) { err = "expected [x, y, z]"; return false; }
    for (const auto& e : j)
      if (!e.is_number()) { err = "expected [x, y, z]"; return false; }
    v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
  }
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static bool Load(Color& v, const nlohmann::json& j, RefResolver&, std::string& err) {
    if (ReadColor(j, v)) return true;
    err = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
    return false;
  }
};

template <class E>
struct FieldTraits<std::vector<E>, std::enable_if_t<!std::is_same_v<E, PersistentCall>>> {
  static bool Load(std::vector<E>& v, const nlohmann::json& j, RefResolver& r, std::string& err) {
    if (!j.is_array()) { err = "expected a list"; return false; }
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldTraits<E>::Load(v[i], j[i], r, err)) {
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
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
    if (j.is_null()) { v = nullptr; return true; }
    if (!j.is_string() || j.get<std::string>().rfind('@', 0) != 0) {
      err = "expected a reference \"@path\" or \"@path:Component\"";
      return false;
    }
    std::string text = j.get<std::string>();
    Ref<T>* field = &v;
    r.Defer([field, text, &r] {
      std::string error;
      if constexpr (std::is_same_v<T, GameObject>) {
        GameObject* o = r.ResolveObject(text, error);
        if (!o) { r.Fail(error); return; }
        *field = o;
      } else {
        Component* c = r.ResolveComponent(text, error, [](GameObject* o) -> Component* {
          return o->GetComponent<T>();
        });
        T* typed = dynamic_cast<T*>(c);
        if (!c) { r.Fail(error); return; }
        if (!typed) { r.Fail(text + " is not of the field's component type"); return; }
        *field = typed;
      }
    });
    return true;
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
