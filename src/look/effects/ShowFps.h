#pragma once
// Tervalo::GameName::ShowFps: a frame-rate counter. Every `_granularity` frames it shows in
// `_fpsText` the whole part of the average rate over those frames (1 / mean scaled frame time,
// fraction cut off, so 1/60 s frames held as floats read 59). Until the first measurement the text
// is left as authored; a granularity below 1 measures every frame. Without a text it counts anyway.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tervalo::GameName {

class ShowFps : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _fpsText;
  int _granularity = 20;

 protected:
  void Update() override;

 private:
  void ShowAverage();

  std::vector<double> _times;
  int _counter = 0;
};

}  // namespace Tervalo::GameName
