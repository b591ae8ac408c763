#pragma once
// engine::TweenTarget: what a tween animates, as far as the manager cares. `life` is the scene
// object whose destruction ends the tween silently; `key` identifies the target for
// TweenManager::Kill(target). Usually both are the same object (a transform, an image); a value
// that lives inside an object but is not one itself (a material of a renderer) passes its own
// address as the key and its owner as the life, so that killing the owner's tweens leaves it alone
// and destroying the owner still ends it.
#include "engine/core/Object.h"

namespace engine {

struct TweenTarget {
  Handle life;
  const void* key = nullptr;

  TweenTarget(const Object& owner) : life(owner.GetHandle()), key(&owner) {}
  TweenTarget(const Object& owner, const void* targetKey) : life(owner.GetHandle()), key(targetKey) {}
};

}  // namespace engine
