#pragma once
// engine::di::ITickable: per-frame step of a plain object that its container made or was given.
// Called every frame after the behaviours' Update (in the Routines phase), in binding order, from
// the container's start until it is disposed. Same membership rule as IInitializable.

namespace engine::di {

class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

}  // namespace engine::di
