/*
 * Makes a live object from a template and checks that it carries the component its caller needs.
 * SpawnCopy produces the copy; RequireComponent then passes on the component the caller looked up,
 * or destroys the copy. Both signal failure with null after one warning.
 */
#include "gameplay/helper/SpawnCopy.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/Instantiate.h"

namespace Farebolt::Helper {

engine::GameObject* SpawnCopy(const std::shared_ptr<const engine::Template>& original,
                              engine::InstantiateOptions options, engine::di::Container* container,
                              const char* who) {
  if (!original || !original->Original()) {
    engine::Log::Warning("{}: no template to copy; nothing spawned", who);
    return nullptr;
  }
  if (!container) return &engine::Instantiate(*original, options);
  // A container must inject the copy before it wakes, so it is made dormant here, whatever the
  // caller's options say.
  options.dormant = true;
  return &container->Instantiate(
      [&]() -> engine::GameObject& { return engine::Instantiate(*original, options); });
}

engine::Component* RequireComponent(engine::GameObject& copy, engine::Component* found, const char* who,
                                    const char* type) {
  if (found) return found;
  engine::Log::Warning("{}: the copy '{}' has no {} on its root; destroyed", who, copy.Name(), type);
  copy.GetWorld().Destroy(copy);
  return nullptr;
}

}  // namespace Farebolt::Helper
