#pragma once
// Farebolt::Helper::SpawnCopy: a live copy of a template made at run time, injected by `container`
// before it wakes when one is given (so copies get the scene's services the way authored objects
// do), or simply awakened when there is none. Returns the copy's component T, or null (after one
// log line naming `who`) when the template is missing or its root has no T; such a copy is destroyed.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/scene/InstantiateOptions.h"

namespace engine::di {
class Container;
}

namespace Farebolt::Helper {

engine::GameObject* SpawnCopy(const std::shared_ptr<const engine::Template>& original,
                              engine::InstantiateOptions options, engine::di::Container* container,
                              const char* who);

// The copy's component T; a copy without one is logged and destroyed.
engine::Component* RequireComponent(engine::GameObject& copy, engine::Component* found, const char* who,
                                    const char* type);

template <class T>
T* SpawnCopyAs(const std::shared_ptr<const engine::Template>& original, engine::InstantiateOptions options,
               engine::di::Container* container, const char* who, const char* type) {
  engine::GameObject* copy = SpawnCopy(original, options, container, who);
  if (!copy) return nullptr;
  return static_cast<T*>(RequireComponent(*copy, copy->GetComponent<T>(), who, type));
}

}  // namespace Farebolt::Helper
