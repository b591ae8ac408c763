#pragma once
// engine::di::IDisposable: teardown of a plain object that its container made or was given.
// Called once, in binding order, when the container is disposed (its scene unloads, or the
// container is destroyed), and only if the container had started. Every Dispose runs before any
// object of the container is freed, so a Dispose may still talk to its neighbours.

namespace engine::di {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine::di
