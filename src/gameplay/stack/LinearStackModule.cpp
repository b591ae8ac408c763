/*
 * Keeps a pile of objects as a list, bottom first, with a running height that says where the next
 * one goes. Push and Pop first drop entries whose object is gone, then change the list and the
 * height together, one stackGap per object. Clear empties the pile over several frames through a
 * routine.
 */
#include "gameplay/stack/LinearStackModule.h"

#include <algorithm>

#include "engine/core/World.h"
#include "gameplay/stack/FollowXZ.h"

namespace Stackyard::Player {

engine::Transform& LinearStackModule::Root() const {
  if (engine::Transform* root = stackRoot.Get()) return *root;
  return GetTransform();
}

bool LinearStackModule::CanPush() const { return Count() < maxStack; }

void LinearStackModule::Push(engine::GameObject& obj) {
  DropDestroyed();
  // Read before the height grows: with a gap of 0.5 the first object sits at 0 and the second at
  // 0.5.
  const engine::Vector3 slot = GetOpenPosition();
  engine::Transform& t = obj.GetTransform();
  t.SetParent(&Root());
  t.SetPosition(slot);
  t.SetLocalRotation(engine::IdentityRotation());
  resourcePreviews.emplace_back(obj);
  _lastStackHeight += stackGap;
}

bool LinearStackModule::CanPop(int index) const { return index >= 0 && index < Count(); }

engine::GameObject* LinearStackModule::Pop() {
  // Needed before Count() is read: with three entries and the last one destroyed, index 2 would be
  // refused after the inner clean-up. An empty pile gives -1, and so null.
  DropDestroyed();
  return Pop(Count() - 1);
}

engine::GameObject* LinearStackModule::Pop(int index) {
  DropDestroyed();
  if (!CanPop(index)) return nullptr;
  // Cannot be null here, since DropDestroyed has just removed the dead entries.
  engine::GameObject* obj = resourcePreviews[static_cast<std::size_t>(index)].Get();
  if (auto* follow = obj->GetComponent<Helper::FollowXZ>()) follow->Stop();
  resourcePreviews.erase(resourcePreviews.begin() + index);
  _lastStackHeight -= stackGap;
  return obj;
}

engine::Vector3 LinearStackModule::GetOpenPosition() const {
  return Root().Position() + engine::axis::Up * _lastStackHeight;
}

void LinearStackModule::Clear() {
  _lastStackHeight = 0.0f;
  StartRoutine(ClearRoutine());
}

engine::Routine LinearStackModule::ClearRoutine() {
  while (!resourcePreviews.empty()) {
    engine::Ref<engine::GameObject> top = resourcePreviews.back();
    // Off the list before it is destroyed, so DropDestroyed does not count it and lower the height
    // again.
    resourcePreviews.pop_back();
    if (engine::GameObject* obj = top.Get()) GetWorld().Destroy(*obj);
    co_await engine::NextFrame();
  }
  resourcePreviews.clear();
}

void LinearStackModule::Show() { SetAllActive(true); }
void LinearStackModule::Hide() { SetAllActive(false); }

void LinearStackModule::SetAllActive(bool active) {
  for (const auto& ref : resourcePreviews)
    if (engine::GameObject* obj = ref.Get()) obj->SetActive(active);
}

// A stacked glove destroyed by someone else would otherwise be handed out by Pop as a dangling
// entry; its slot is given back so the pile keeps one gap per object.
void LinearStackModule::DropDestroyed() {
  // erase_if returns how many entries it removed; two dead at a gap of 0.5 lower the height by 1.
  const auto dead = std::erase_if(resourcePreviews, [](const auto& ref) { return !ref.Get(); });
  _lastStackHeight -= stackGap * static_cast<float>(dead);
}

}  // namespace Stackyard::Player
