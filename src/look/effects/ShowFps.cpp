#include "look/effects/ShowFps.h"

#include <numeric>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tervalo::GameName {

void ShowFps::Update() {
  if (_counter >= _granularity) {
    ShowAverage();
    _counter = 0;
  }
  _times.push_back(GetWorld().GetTime().DeltaTime());
  ++_counter;
}

void ShowFps::ShowAverage() {
  const double sum = std::accumulate(_times.begin(), _times.end(), 0.0);
  const auto count = static_cast<double>(_times.size());
  _times.clear();
  // No frames measured yet, or frames of no time (a paused game): nothing meaningful to show.
  if (count == 0.0 || sum <= 0.0) return;
  if (engine::ui::Text* text = _fpsText.Get())
    text->text = std::to_string(static_cast<long long>(1.0 / (sum / count)));
}

}  // namespace Tervalo::GameName
