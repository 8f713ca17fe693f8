// clone.h: copying an object tree (a template or a live object) into the scene
#pragma once
#include "engine/core/object.h"

namespace mv {

// Copies `source` with its children and components as they are now (reflected fields,
// active flags, rect transforms). References inside the copied tree point to the copies;
// references outside stay. The copy is named source.name + "(Clone)", placed under `parent`
// (a scene root when null), and its Awake/OnEnable run inside this call when it is shown.
GameObject* Instantiate(const GameObject* source, GameObject* parent = nullptr);

}  // namespace mv
