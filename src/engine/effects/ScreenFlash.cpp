/*
 * Holds the running flashes in start order and ages them from a PreRender hook, dropping each when
 * its time is up. CurrentColor only reads the list.
 */
#include "engine/effects/ScreenFlash.h"

#include <algorithm>

namespace engine::effects {

ScreenFlash::ScreenFlash(World& world)
    : world_(world),
      hook_(world.AddPhaseHook(FramePhase::PreRender, [this] { Advance(world_.GetTime().DeltaTime()); })) {}

ScreenFlash::~ScreenFlash() { world_.RemovePhaseHook(hook_); }

ScreenFlash::FlashId ScreenFlash::Flash(const ScreenFlashEffect& flash) {
  // The negated test also refuses NaN, keeping the division in CurrentColor valid.
  if (!(flash.duration > 0.0f)) return 0;
  const FlashId id = nextId_++;
  flashes_.push_back({id, flash, 0.0f});
  return id;
}

void ScreenFlash::Stop(FlashId id) {
  std::erase_if(flashes_, [id](const Running& r) { return r.id == id; });
}

bool ScreenFlash::IsFlashing(FlashId id) const {
  return id != 0 &&
         std::any_of(flashes_.begin(), flashes_.end(), [id](const Running& r) { return r.id == id; });
}

Color ScreenFlash::CurrentColor() const {
  if (flashes_.empty()) return Color::Clear();
  // Flashes do not blend: the newest hides the others, and an older one shows again if it outlasts
  // it.
  const Running& r = flashes_.back();
  Color c = r.flash.color;
  // Alpha 0.5 and duration 0.2 give 0.375 after 0.05 s.
  c.a *= 1.0f - std::clamp(r.elapsed / r.flash.duration, 0.0f, 1.0f);
  return c;
}

void ScreenFlash::Advance(float dt) {
  for (Running& r : flashes_) r.elapsed += dt;
  std::erase_if(flashes_, [](const Running& r) { return r.elapsed >= r.flash.duration; });
}

}  // namespace engine::effects
