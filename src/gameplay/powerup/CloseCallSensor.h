#pragma once
// Farebolt::Helper::CloseCallSensor: the trigger zone around the character that counts close calls:
// commuters that come into the zone and leave it again, untouched, while the character walks.
//
// The count lives in the preferences store under "CLOSECALLKEY" (CLOSE_CALL), so it survives failed
// attempts, level changes and restarts. CloseCall() reads it, first storing 0 when the key is absent;
// SetCloseCall stores a value and raises onCloseCallUpdate; ResetCloseCall() stores 0 silently.
//
// - Start: onCloseCallUpdate once, so the bar shows the stored count from the first frame.
// - Enter: while sensing, an "Obstacle" whose object has a ResourceDrop is remembered (once).
// - Exit: while sensing and while the PlayerMover moves, a remembered one is forgotten and counted:
//   +10 to the run score, CloseCall + 1 (the event may start the power-up right there), then the
//   gold popup "+10" rising above the character and fading, and a FeedbackPlayer on the sensor's object (when
//   there is one) plays its bundle there (the close call's flash). Leaving while the character stands still
//   counts nothing and keeps it remembered, so a later exit while moving counts it once.
// - LevelFailSignal (listened to while enabled): sensing stops for the rest of the scene.
// Being deactivated (during the power-up) keeps the remembered commuters and the sensing flag.
// Needs: _storageManager (without it the count reads 0 and is not stored), _signalBus, _playerMover
// (injected; without a mover nothing is ever counted).
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/EventList.h"
#include "runner/resources/ResourceDrop.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Qorvex {
class StorageManager;
}

namespace Farebolt {
class PlayerMover;
}

namespace Farebolt::Helper {

class CloseCallSensor : public Qorvex::Runner::ResourceSensorBase {
 public:
  static constexpr std::string_view CLOSE_CALL = "CLOSECALLKEY";
  static constexpr int kPoints = 10;
  static constexpr engine::Color kPopupColor{1.0f, 0.82f, 0.2f, 1.0f};  // warm gold, like the flash

  Qorvex::StorageManager* _storageManager = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  engine::Ref<PlayerMover> _playerMover;
  bool _canSense = true;
  std::vector<engine::Ref<Qorvex::Runner::ResourceDrop>> _obstacles;
  engine::ui::EventList<> onCloseCallUpdate;

  int CloseCall();
  void SetCloseCall(int value);
  void ResetCloseCall();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnLevelFail() { _canSense = false; }
  bool IsRemembered(const Qorvex::Runner::ResourceDrop& drop) const;
  void Forget(const Qorvex::Runner::ResourceDrop& drop);
};

}  // namespace Farebolt::Helper
