#pragma once
// Farebolt::Player::PlayerResource: the character's glove holder. It keeps the runner kit's amounts
// (PlayerResourceBase) and makes them visible: every gain stacks a glove, every throw takes gloves
// off the stack and flies them at a commuter.
//
// GainResource(resource, amount), in order: the base gain (ignored while inactive); a copy of
// resource->Preview3d() pushed onto the stack (one per call, whatever the amount, active or not);
// a copy of collectEffect at the character pointing up (left to end by itself);
// GloveCollectSignal; +2 to the run score; popup "+2" two units above the character.
//
// DropResource(resource, amount, target, dropComplete): the base drop; then, for amount > 0, one
// glove per whole unit begun (1 for 1, 2 for 1.5 or 2), all leaving in this frame: popped from the
// top, its PunchGlove trail played, GloveMoveSignal, unparented (world pose kept) and flown over
// 0.15 s (linear, Catmull-Rom with 10 subdivisions) through the midpoint lifted by a random
// x in [-0.5, 0.5] and y in [0, 0.2] to `target`. On landing: GlovePunchSignal at the glove, a copy
// of punchHitEffect there, the glove destroyed, dropComplete called. When the stack holds fewer
// gloves than asked, only those fly: the amounts were taken by the base all the same.
//
// Needs: _stackModule (injected from a sibling; else the IStackModule on this object),
// _storageManager and _signalBus (injected). Missing ones are skipped (no glove pile, no points,
// no signals). A resource without a Preview3d stacks nothing.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/signals/SignalBus.h"
#include "gameplay/stack/IStackModule.h"
#include "runner/resources/PlayerResourceBase.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Qorvex {
class StorageManager;
}

namespace Farebolt::Player {

class PlayerResource : public Qorvex::Runner::PlayerResourceBase {
 public:
  using DropComplete = std::function<void()>;
  static constexpr int kCollectPoints = 2;
  static constexpr float kFlightTime = 0.15f;

  engine::Ref<Stackyard::Player::IStackModule> _stackModule;
  Qorvex::StorageManager* _storageManager = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  std::shared_ptr<const engine::Template> punchHitEffect;
  std::shared_ptr<const engine::Template> collectEffect;

  void GainResource(const Qorvex::Runner::ResourceDataPtr& resource, float amount) override;
  void DropResource(const Qorvex::Runner::ResourceDataPtr& resource, float amount) override;
  void DropResource(const Qorvex::Runner::ResourceDataPtr& resource, float amount, engine::Vector3 target,
                    const DropComplete& dropComplete);

 protected:
  void Awake() override;

 private:
  Stackyard::Player::IStackModule* Stack();
  void StackPreview(const Qorvex::Runner::ResourceDataPtr& resource);
  void ThrowGlove(engine::GameObject& glove, const engine::Vector3& target, const DropComplete& dropComplete);
  void Land(engine::GameObject& glove, const DropComplete& dropComplete);
};

}  // namespace Farebolt::Player
