#pragma once
// engine::di::IInitializable: start-up of a plain object that its container made or was given.
// Called once, in binding order, when the container starts (for a scene container: after the
// scene's objects are awake, before their first frame). Single bindings and bound instances of
// non-component types take part; transients and components do not (components have Awake/Start).

namespace engine::di {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace engine::di
