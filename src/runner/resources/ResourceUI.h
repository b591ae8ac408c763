#pragma once
// Qorvex::Runner::ResourceUI: one resource on screen: its icon in `image` and the amount in `value`
// with one decimal ("F1": rounded half away from zero on the amount as it reads in short decimal
// form, so 0.25 shows "0.3" and 0.35 shows "0.4"; an amount that rounds to zero shows "0.0").
// Missing parts are left alone.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runner/resources/ResourceData.h"

namespace Qorvex::Runner {

class ResourceUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> value;

  void LoadUI(const ResourceDataPtr& resource, float amount);

  // The amount as LoadUI writes it.
  static std::string FormatAmount(float amount);
};

}  // namespace Qorvex::Runner
