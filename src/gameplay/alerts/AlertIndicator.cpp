/*
 * Drives a row of warning lamps by writing one colour property on each lamp's material. Steady
 * colours go through a routine that first stops tweens lamp by lamp over several frames and then
 * paints them together, while Alert queues looping tweens that start from whatever colour is
 * showing. Both paths reach the same material slot, and an empty lamp reference is skipped.
 */
#include "gameplay/alerts/AlertIndicator.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/routine/RoutineWaits.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"

namespace Farebolt::Helper {

int AlertIndicator::Color() {
  static const int id = engine::render::ShaderProperty::ToId("_Color");
  return id;
}

// GetMaterial is called only for its side effect of giving the lamp its own copy, so the result is
// dropped.
void AlertIndicator::Awake() {
  for (auto& ref : indicatorRenderers)
    if (auto* lamp = ref.Get()) lamp->GetMaterial(static_cast<std::size_t>(indicatorMatIndex));
}

void AlertIndicator::SetColorActive() { StartColor(activeColor); }
void AlertIndicator::SetColorInactive() { StartColor(inactiveColor); }

void AlertIndicator::StartColor(engine::Color color) {
  // A switched-off indicator cannot run routines; it keeps its colour like an unpowered lamp.
  if (!IsActiveAndEnabled()) return;
  StartRoutine(SetColor(color));
}

engine::Routine AlertIndicator::SetColor(engine::Color color) {
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  for (std::size_t i = 0; i < indicatorRenderers.size(); ++i) {
    // The reference is resolved again on each pass and once more when painting, because frames go
    // by in between and a lamp may be gone by then. An empty entry still costs its frame.
    if (auto* lamp = indicatorRenderers[i].Get()) tweens.Kill(engine::TweenTarget(*lamp));
    co_await engine::NextFrame();
  }
  const int id = Color();
  for (auto& ref : indicatorRenderers)
    if (auto* lamp = ref.Get())
      lamp->GetMaterial(static_cast<std::size_t>(indicatorMatIndex)).SetColor(id, color);
}

void AlertIndicator::Alert(float changeDuration, int loops, float delay) {
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  const int id = Color();
  for (auto& ref : indicatorRenderers) {
    auto* lamp = ref.Get();
    if (!lamp) continue;
    engine::render::Material* material = &lamp->GetMaterial(static_cast<std::size_t>(indicatorMatIndex));
    // Getter and setter run on later frames, so they capture the material pointer and id by value.
    // Each leg lasts changeDuration: with 3 loops a lamp goes to alertColor, back, and ends on
    // alertColor.
    tweens
        .ColorTo(
            engine::TweenTarget(*lamp, material), [material, id] { return material->GetColor(id); },
            [material, id](const engine::Color& c) { material->SetColor(id, c); }, alertColor, changeDuration)
        .SetLoops(loops, engine::LoopType::Yoyo)
        .SetDelay(delay);
  }
}

engine::Color AlertIndicator::LampColor(int index) const {
  if (index < 0 || index >= static_cast<int>(indicatorRenderers.size())) return engine::Color::White();
  auto* lamp = indicatorRenderers[static_cast<std::size_t>(index)].Get();
  if (!lamp) return engine::Color::White();
  return lamp->DrawnMaterial(static_cast<std::size_t>(indicatorMatIndex)).GetColor(Color());
}

}  // namespace Farebolt::Helper
