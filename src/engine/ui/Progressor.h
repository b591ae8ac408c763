#pragma once
// engine::ui::Progressor: a progress bar's value, 0..1. Values outside are clamped (NaN reads as
// 0). With animateValue on, SetValue moves the shown value to the new one over animationDuration
// seconds of game time with `ease`; a new value interrupts a running move and starts from where it
// is. Value() is the value shown now, TargetValue() the one it is heading to. The optional fill
// image's fill amount follows the shown value, and onValueChanged hears every change of it. When
// the bar wakes its image takes the bar's value, so a loaded file's own fill amount for that image
// does not win over the bar.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventList.h"

namespace engine::ui {

class Image;

class Progressor final : public Component {
 public:
  Ref<Image> fillImage;
  bool animateValue = false;
  float animationDuration = 0.25f;
  Ease ease = kDefaultEase;
  EventList<float> onValueChanged;

  float Value() const { return value_; }
  float TargetValue() const { return target_; }
  void SetValue(float value);
  void SetValueInstant(float value);

 protected:
  void Awake() override;

 private:
  void Show(float value);

  float value_ = 0.0f;
  float target_ = 0.0f;
  Tween tween_;
};

}  // namespace engine::ui
