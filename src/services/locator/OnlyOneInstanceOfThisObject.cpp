/*
 * Lets the first object of each name live and destroys later namesakes as they wake, using one
 * process-wide map.
 */
#include "services/locator/OnlyOneInstanceOfThisObject.h"

#include "engine/core/World.h"

namespace Tervalo::Lite::AntiPattern {

std::unordered_map<std::string, engine::Ref<engine::GameObject>>&
OnlyOneInstanceOfThisObject::SavedInstances() {
  static std::unordered_map<std::string, engine::Ref<engine::GameObject>> saved;
  return saved;
}

void OnlyOneInstanceOfThisObject::Awake() {
  engine::GameObject& object = GetGameObject();
  auto& saved = SavedInstances();
  // Tests the name alone, not whether the recorded object still exists.
  if (saved.contains(object.Name())) {
    GetWorld().Destroy(object);
    return;
  }
  saved.emplace(object.Name(), engine::Ref<engine::GameObject>(object));
}

}  // namespace Tervalo::Lite::AntiPattern
