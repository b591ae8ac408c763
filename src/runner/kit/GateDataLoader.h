#pragma once
// Qorvex::Runner::GateDataLoader: fills a gate's label from its GateData before the first frame:
// `titleText` shows gateData.text and `gateImg` shows gateData.sprite. Without gateData nothing
// changes; an unset text or sprite renderer is skipped.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "runner/kit/GateData.h"

namespace Qorvex::Runner {

class GateDataLoader : public engine::Behaviour {
 public:
  GateDataPtr gateData;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::render::SpriteRenderer> gateImg;

  void Start() override;
};

}  // namespace Qorvex::Runner
