// type_registry.h: the table of registered component types, which the template loader, clone and the scene look up
#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/reflect.h"

namespace mv {

struct TypeInfo : TypeDeclaration {
  std::string name;
  std::string baseName;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // The per-frame steps (Component::Step) the type overrides; the scene calls only those.
  unsigned char steps = Component::kAllSteps;
  bool finalized = false;

  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

// The registry; types are looked up by name (templates) or by C++ type (clone).
const TypeInfo* FindType(const std::string& name);
const TypeInfo* FindType(std::type_index type);
void RegisterTypeInfo(std::unique_ptr<TypeInfo> info);
// Runs the Click wiring of the component's type and its bases (the scene calls it before Start).
void RunStartBindings(Component& c);

}  // namespace mv
