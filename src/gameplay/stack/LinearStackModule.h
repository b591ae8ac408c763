#pragma once
// Stackyard::Player::LinearStackModule: a vertical pile on `stackRoot` (this object's transform when
// none is set), bottom first in `resourcePreviews`.
//
// What it promises:
// - Push(obj) parents obj to the root at the next free slot, root position + world up x
//   _lastStackHeight, with no local rotation, and raises the slot by stackGap. It does not look at
//   maxStack: CanPush() is only what callers may ask (fewer than maxStack objects).
// - Pop(index) takes the object at index out of the list (stopping its FollowXZ, if any) and lowers
//   the next slot by one gap; objects above a popped middle one keep their places. An index outside
//   the pile gives null. Pop() takes the top one. Objects destroyed while stacked are dropped from
//   the pile when it is next changed, so Pop never hands out a destroyed object.
// - Clear() sets the next slot back to the root at once, then destroys the pile top first, one
//   object a frame (a routine on this behaviour; this object must be active).
// - Show()/Hide() activate/deactivate every object of the pile.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/stack/IStackModule.h"

namespace Stackyard::Player {

class LinearStackModule : public engine::Behaviour, public IStackModule {
 public:
  int maxStack = 100;
  float stackGap = 0.2f;
  engine::Ref<engine::Transform> stackRoot;
  float _lastStackHeight = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> resourcePreviews;

  bool CanPush() const override;
  void Push(engine::GameObject& obj) override;
  bool CanPop(int index) const override;
  engine::GameObject* Pop() override;
  engine::GameObject* Pop(int index) override;
  engine::Vector3 GetOpenPosition() const override;
  void Clear() override;
  void Show() override;
  void Hide() override;

  int Count() const { return static_cast<int>(resourcePreviews.size()); }

 private:
  engine::Transform& Root() const;
  void DropDestroyed();
  void SetAllActive(bool active);
  engine::Routine ClearRoutine();
};

}  // namespace Stackyard::Player
