#pragma once
// Farebolt::Helper::AlertIndicator: warning lamps that show an active (passable) or inactive
// (blocking) colour and blink towards an alert colour before a change.
//
// - SetColorActive/SetColorInactive start the colour routine: for each lamp in order, the tweens
//   keyed on that lamp's renderer are stopped and one frame passes; then "_Color" of material slot
//   indicatorMatIndex of every lamp (its own copy) is set. With n lamps the colour shows n frames
//   after the call; with none nothing changes. Blinks animate the materials, so this does not stop
//   them; overlapping routines are fine (the last to finish wins).
// - Alert(changeDuration, loops, delay): every lamp's colour tweens to alertColor over
//   changeDuration, `loops` legs there and back, after `delay`; an even count ends where it began.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

namespace Farebolt::Helper {

class AlertIndicator : public engine::Behaviour {
 public:
  // The shader property id of "_Color", computed when the type is first used.
  static int Color();

  std::vector<engine::Ref<engine::render::MeshRenderer>> indicatorRenderers;
  int indicatorMatIndex = 0;
  engine::Color activeColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color inactiveColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color alertColor{1.0f, 1.0f, 1.0f, 1.0f};

  void SetColorActive();
  void SetColorInactive();
  void Alert(float changeDuration, int loops, float delay);
  engine::Routine SetColor(engine::Color color);

  // The colour lamp `index` shows now (its own material copy), or white when there is no such lamp.
  engine::Color LampColor(int index) const;

 protected:
  // The lamps get their own material copies while the indicator is made, not in the frame of its
  // first change of colour.
  void Awake() override;

 private:
  void StartColor(engine::Color color);
};

}  // namespace Farebolt::Helper
