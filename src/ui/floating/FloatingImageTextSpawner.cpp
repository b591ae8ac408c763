/*
 * Takes a label from the pool, starts it, and hands it a callback that returns it to the same pool
 * when its float ends.
 */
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
  // The callback outlives this call, so it holds the pool weakly and the label by Ref, and does
  // nothing if either is gone.
  std::weak_ptr<FloatingImageText::Pool> pool = _floatingImageTextPool;
  engine::Ref<FloatingImageText> item(&label);
  label.Initialization(
      position, time,
      [pool, item] {
        auto owner = pool.lock();
        if (FloatingImageText* back = item.Get(); owner && back) owner->Despawn(*back);
      },
      content, sprite);
}

}  // namespace UI::Floating
