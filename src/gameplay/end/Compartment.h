#pragma once
// Farebolt::End::Compartment: one train compartment with two sliding doors, lights and a label.
//
// - SetMultiplier(m, wait): stores both; the label reads "X" + m in its shortest form (X5, X4.5), and
//   the lit sign on the carriage's side shows the picture of that label, signFolder + "/X5.png".
// - Reached(): lights active; the doors slide apart by xMoveBy (relative local moves, doorOpenTime,
//   default ease) with the opening sound; ready once the right door has slid; the lights blink from
//   0.66 of the wait to its end (four legs).
// - PrepareTakeOff(cb): lights inactive; the doors slide back by xMoveBy with the closing sound;
//   once the right door has slid, not ready and cb() (when given).
// A missing door, label, light or sound is skipped; a missing right door makes the compartment ready
// (or closed) at once.
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace Qorvex::Sounds {
class SoundManager;
}
namespace Farebolt::Helper {
class AlertIndicator;
}

namespace Farebolt::End {

class Compartment : public engine::Behaviour {
 public:
  static constexpr float kAlertStart = 0.66f;

  engine::Ref<Qorvex::Sounds::SoundManager> _soundManager;
  engine::audio::AudioClipPtr doorOpen;
  engine::audio::AudioClipPtr doorClose;
  engine::Ref<engine::ui::Text> multiplierText;
  engine::Ref<engine::render::SpriteRenderer> multiplierSign;
  std::string signFolder = "textures/signs";
  engine::Ref<engine::Transform> leftDoor;
  engine::Ref<engine::Transform> rightDoor;
  float xMoveBy = 3.0f;
  float doorOpenTime = 0.5f;
  engine::Ref<Helper::AlertIndicator> alertIndicator;
  float _multiplier = 1.0f;
  bool _isReady = false;
  float _waitTime = 0.0f;
  float alertStartAt = kAlertStart;

  float Multiplier() const { return _multiplier; }
  bool IsReady() const { return _isReady; }
  void SetMultiplier(float multiplier, float waitTime);
  void Reached();
  void PrepareTakeOff(std::function<void()> readyToTakeOff);

  // "X" followed by the multiplier in its shortest general form.
  static std::string Label(float multiplier);

 private:
  void PlaySound(const engine::audio::AudioClipPtr& clip);
  void Closed();

  std::function<void()> readyToTakeOff_;  // kept here: the doors' callback then holds only a handle
};

}  // namespace Farebolt::End
