// reflect.h: the registry's own view of a registered type: its fields with their codecs, its
// operations and its Click wiring, as the template loader, clone and the scene use them
//
// Components register through engine/core/registration.h and never need this header.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/calls.h"
#include "engine/core/registration.h"

namespace mv {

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

// What a field's JSON form holds of "@path" texts: the loader re-roots them where an included
// template lands, and binds a single reference the template leaves out by its name.
enum class RefKind { None, One, List, Calls };

struct FieldCodec {
  // Reads the JSON value into the field at `field`; false with `error` set when it does not fit.
  std::function<bool(void* field, const nlohmann::json&, RefResolver&, std::string& error)> load;
  std::function<void(const void* src, void* dst, const CloneMap&)> copy;
  RefKind refs = RefKind::None;
  // For a single reference (RefKind::One): points it at the object or its component of the
  // field's type; false when there is none.
  std::function<bool(void* field, GameObject&)> bind;
};

struct FieldInfo {
  std::string name;
  const FieldCodec* codec = nullptr;
  FieldAt at;  // the field's address in a component of the type, as the codec reads it
  FieldCopy plainCopy;  // set for a plain value, copied without the codec
  RefKind refs = RefKind::None;

  bool load(Component& c, const nlohmann::json& j, RefResolver& r, std::string& error) const {
    return codec->load(at(c), j, r, error);
  }
  void copy(const Component& src, Component& dst, const CloneMap& m) const {
    if (plainCopy) return plainCopy(src, dst);
    codec->copy(at(const_cast<Component&>(src)), at(dst), m);
  }
  bool bind(Component& c, GameObject& o) const { return codec->bind(at(c), o); }
};

struct MethodInfo {
  std::string name;
  Invoke invoke;
};

struct TypeDeclaration {
  std::vector<FieldInfo> fields;    // own fields, then the base's (after the registry links them)
  std::vector<MethodInfo> methods;
  // Wiring declared with Click: run on a component just before its Start, own type's first.
  std::vector<std::function<void(Component&)>> startBindings;
};

}  // namespace mv
