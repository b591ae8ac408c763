#include "ui/floating/FloatingImageTextSpawner.h"

#include "engine/core/Log.h"

namespace UI::Floating {

void FloatingImageTextSpawner::Spawn(const engine::Vector3& position, const std::string& content,
                                     const std::string& sprite) {
  if (!_floatingImageTextPool) {
    engine::Log::Error("FloatingImageTextSpawner on '{}': no label pool injected; nothing floats", Name());
    return;
  }
  FloatingImageText& label = _floatingImageTextPool->Spawn();
  // Two handles and nothing else, so the callable fits std::function's own buffer: a label spawned
  // for every coin of a bonus run costs no allocation. The pool is reached through this spawner,
  // which owns it; a label or spawner gone by the end returns nothing.
  label.Initialization(
      position, time,
      [self = GetHandle(), item = label.GetHandle()] {
        auto* spawner = static_cast<FloatingImageTextSpawner*>(engine::Object::Resolve(self));
        auto* back = static_cast<FloatingImageText*>(engine::Object::Resolve(item));
        if (spawner && back && spawner->_floatingImageTextPool)
          spawner->_floatingImageTextPool->Despawn(*back);
      },
      content, sprite);
}

}  // namespace UI::Floating
