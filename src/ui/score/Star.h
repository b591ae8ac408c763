#pragma once
// Qorvex::Star: a star drawn as an empty outline (starGap, left alone) under a filled image
// (starFill). Start sets the fill to 0; FillStar tweens the fill to 1 over timeToFill, calling
// completeEvent at the end, while starFill's transform plays a punch scale of 0.2 on each axis over
// 0.5 s (vibrato 10, elasticity 1).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/score/IStar.h"

namespace Qorvex {

class Star : public engine::Behaviour, public IStar {
 public:
  static constexpr float kPunch = 0.2f;
  static constexpr float kPunchTime = 0.5f;

  engine::Ref<engine::ui::Image> starGap;
  engine::Ref<engine::ui::Image> starFill;

  void FillStar(float timeToFill, std::function<void()> completeEvent = {}) override;

 protected:
  void Start() override;
};

}  // namespace Qorvex
