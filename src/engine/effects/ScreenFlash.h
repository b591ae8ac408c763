#pragma once
// engine::effects::ScreenFlash: the world module holding the full-screen flash the renderer draws
// over the frame. CurrentColor() is the colour of the most recent running flash with its alpha
// faded linearly from the flash colour's alpha (at the start) to 0 (at its end), in scaled game
// time; Color::Clear() when nothing flashes. It advances in the PreRender phase.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/effects/ScreenFlashEffect.h"
#include "engine/math/Color.h"

namespace engine::effects {

class ScreenFlash final : public WorldModule {
 public:
  using FlashId = std::uint32_t;  // 0 is no flash

  explicit ScreenFlash(World& world);
  ~ScreenFlash() override;
  ScreenFlash(const ScreenFlash&) = delete;
  ScreenFlash& operator=(const ScreenFlash&) = delete;

  // A flash with no duration does nothing and returns 0.
  FlashId Flash(const ScreenFlashEffect& flash);
  void Stop(FlashId id);
  void StopAll() { flashes_.clear(); }
  bool IsFlashing(FlashId id) const;
  bool IsFlashing() const { return !flashes_.empty(); }
  Color CurrentColor() const;

  // The frame's PreRender phase calls this.
  void Advance(float dt);

 private:
  struct Running {
    FlashId id;
    ScreenFlashEffect flash;
    float elapsed;
  };

  World& world_;
  World::PhaseHookId hook_;
  std::vector<Running> flashes_;  // oldest first
  FlashId nextId_ = 1;
};

}  // namespace engine::effects
