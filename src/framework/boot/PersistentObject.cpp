/*
 * Climbs to the topmost parent and moves the whole hierarchy, not just this object.
 */
#include "framework/boot/PersistentObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Qorvex {

void PersistentObject::Awake() {
  engine::Transform* root = &GetGameObject().GetTransform();
  while (root->Parent()) root = root->Parent();
  engine::World& world = GetWorld();
  engine::GameObject& object = root->GetGameObject();
  // A second component under the same root finds it already moved.
  if (object.GetScene() != world.FindDontDestroyOnLoadScene()) world.DontDestroyOnLoad(object);
}

}  // namespace Qorvex
