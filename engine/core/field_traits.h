// field_traits.h: how the engine's own field types are read from a template and copied by clone
//
// Engine code that gives a type of its own a template form specialises FieldTraits for it and
// defines its CodecFor as TraitsCodec<T>() (see RectOffset in layout_group.cpp). References,
// lists and enumerations need nothing: registration.h builds their codecs.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/reflect.h"

namespace mv {

template <class T>
struct FieldTraits;

bool ReadColor(const nlohmann::json& j, Color& out);

template <class T>
struct PlainFieldTraits {
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <> struct FieldTraits<int> : PlainFieldTraits<int> {
  static bool Load(int& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<float> : PlainFieldTraits<float> {
  static bool Load(float& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static bool Load(bool& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static bool Load(std::string& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
  static bool Load(Vec2& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
  static bool Load(Vec3& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<Color> : PlainFieldTraits<Color> {
  static bool Load(Color& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
template <> struct FieldTraits<CallList> {
  static bool Load(CallList& v, const nlohmann::json& j, RefResolver& r, std::string& err);
  static void Copy(const CallList& s, CallList& d, const CloneMap& m);
};

// The codec of a type with FieldTraits, built once.
template <class T>
const FieldCodec& TraitsCodec() {
  static const FieldCodec codec{
      [](void* f, const nlohmann::json& j, RefResolver& r, std::string& err) {
        return FieldTraits<T>::Load(*static_cast<T*>(f), j, r, err);
      },
      [](const void* s, void* d, const CloneMap& m) {
        FieldTraits<T>::Copy(*static_cast<const T*>(s), *static_cast<T*>(d), m);
      },
      std::is_same_v<T, CallList> ? RefKind::Calls : RefKind::None,
      nullptr};
  return codec;
}

}  // namespace mv
