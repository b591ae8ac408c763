#pragma once
// engine::reactive::IDisposable: something that can be ended early. Dispose() is idempotent.
namespace engine::reactive {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine::reactive
