#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ranges.h"
#include "engine/pointer/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// The first live handler of type H on the object or its parents.
template <class H>
H* FindHandler(GameObject* from) {
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& go = t->GetGameObject();
    // An inactive object is passed over without ending the walk, as one above it may still be
    // active.
    if (!go.ActiveInHierarchy()) continue;
    for (const auto& c : go.Components())
      if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) return h;
  }
  return nullptr;
}

// Does not look at the parents, so begin, drag and end all stay with the object chosen when the
// pointer went down.
template <class H>
H* HandlerOn(GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return nullptr;
  for (const auto& c : object->Components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) return h;
  return nullptr;
}

// The handler interfaces do not derive from Component, so this casts across to the component's
// side of the object; a handler that is no component gives nullptr.
GameObject* OwnerOf(IDragHandler* handler) {
  auto* component = dynamic_cast<Component*>(handler);
  return component ? &component->GetGameObject() : nullptr;
}

void CollectHits(GameObject& go, Vector2 p, std::vector<RaycastHit>& out) {
  if (!go.ActiveInHierarchy()) return;
  if (auto* group = go.GetComponent<CanvasGroup>(); group && group->Enabled() && !group->blocksRaycasts)
    return;
  for (const auto& c : go.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->raycastTarget && g->IsActiveAndEnabled() && g->Rect().GetScreenRect().Contains(p))
      out.push_back({g, &go});
  }
  // Children are visited even when the parent's own rectangle misses the point, so a child that
  // sticks out of its parent can be hit.
  for (Transform* child : go.GetTransform().Children()) CollectHits(child->GetGameObject(), p, out);
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  world_.Module<Input>();  // samples first: its hook comes before ours in the same phase
  hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Process(); });
  hits_.reserve(kHitsReserved);
}

EventSystem::~EventSystem() { world_.RemovePhaseHook(hook_); }

void EventSystem::AddCanvas(Canvas& canvas) {
  if (ranges::Find(canvases_, &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  roots_.reserve(canvases_.capacity());  // a press during play then finds room for every root
  canvasesChanged_ = true;
}

void EventSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void EventSystem::CollectHitsInOrder(Vector2 pixels) const {
  roots_.clear();
  for (Canvas* c : canvases_)
    if (c->IsRoot()) roots_.push_back(c);
  // Hit tests see every canvas laid over the screen, also one whose parent moved it since.
  for (Canvas* c : roots_) c->Refresh();
  // By sorting order, keeping the order canvases joined in among equals (an insertion sort: a
  // handful of canvases, and no buffer to allocate as a stable sort would).
  for (std::size_t i = 1; i < roots_.size(); ++i)
    for (std::size_t j = i; j > 0 && roots_[j]->sortingOrder < roots_[j - 1]->sortingOrder; --j)
      std::swap(roots_[j], roots_[j - 1]);
  hits_.clear();
  for (Canvas* canvas : roots_) CollectHits(canvas->GetGameObject(), pixels, hits_);
  ranges::Reverse(hits_);  // drawn last is on top
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 pixels) const {
  CollectHitsInOrder(pixels);
  return hits_;
}

GameObject* EventSystem::Raycast(Vector2 pixels) const {
  CollectHitsInOrder(pixels);
  return hits_.empty() ? nullptr : hits_.front().object;
}

// A canvas's layout depends on the screen only (its own settings apply through Refresh), so the
// canvases are laid out again when the screen changed or one joined, not every frame: a scene
// that keeps many canvases (parked train compartments) then costs nothing per frame for them.
void EventSystem::RefreshCanvases() {
  const Input& input = world_.Module<Input>();
  const Vector2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
  if (screen == laidOutFor_ && !canvasesChanged_) return;
  laidOutFor_ = screen;
  canvasesChanged_ = false;
  for (Canvas* canvas : canvases_) canvas->Refresh();
}

PointerEventData EventSystem::Data(Vector2 position, GameObject* hit) const {
  return {position, position - lastPosition_, pressPosition_, dragging_, hit};
}

void EventSystem::Process() {
  FrameSectionScope section(world_.Profile(), FrameSection::Ui);
  RefreshCanvases();
  const Input& input = world_.Module<Input>();
  const Vector2 p = input.PointerPosition();
  if (input.PointerWentDown()) {
    PressStarted(p);
  } else if (input.PointerHeld() && pressed_) {
    PressHeld(p);
  } else if (input.PointerWentUp() && pressed_) {
    PressEnded(p);
  }
  lastPosition_ = p;
}

void EventSystem::PressStarted(Vector2 position) {
  pressed_ = true;
  dragging_ = false;
  // Setting the last position as well makes the delta of the down event zero.
  pressPosition_ = lastPosition_ = position;
  GameObject* hit = Raycast(position);
  pressObject_.Reset(hit);
  IDragHandler* drag = FindHandler<IDragHandler>(hit);
  // Kept as an object, not as an interface pointer, so that the handle can tell when it is
  // destroyed. A press without a drag handler leaves it empty, and PressHeld then returns early.
  dragObject_.Reset(drag ? OwnerOf(drag) : nullptr);
  if (auto* h = FindHandler<IPointerDownHandler>(hit)) h->OnPointerDown(Data(position, hit));
}

void EventSystem::PressHeld(Vector2 position) {
  GameObject* dragObject = dragObject_.Get();
  if (!dragObject) return;
  // Squared lengths save the root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
  // starts the drag.
  if (!dragging_ &&
      glm::dot(position - pressPosition_, position - pressPosition_) >= dragThreshold * dragThreshold) {
    dragging_ = true;
    if (auto* h = HandlerOn<IBeginDragHandler>(dragObject))
      h->OnBeginDrag(Data(position, pressObject_.Get()));
  }
  if (!dragging_ || position == lastPosition_) return;
  // The handle is read again because the begin handler may have destroyed the object. The first
  // drag can follow its begin in the same frame.
  if (auto* h = HandlerOn<IDragHandler>(dragObject_.Get())) h->OnDrag(Data(position, pressObject_.Get()));
}

void EventSystem::PressEnded(Vector2 position) {
  // Held by handle: the up handler may destroy it, and then the later handlers are told null.
  const Ref<GameObject> released(Raycast(position));
  if (auto* h = FindHandler<IPointerUpHandler>(pressObject_.Get()))
    h->OnPointerUp(Data(position, released.Get()));
  // Looked up after the up handler ran: it may have removed objects.
  if (dragging_) {
    if (auto* h = HandlerOn<IEndDragHandler>(dragObject_.Get())) h->OnEndDrag(Data(position, released.Get()));
  } else if (auto* click = FindHandler<IPointerClickHandler>(pressObject_.Get())) {
    // A fresh hit test, since the up handler may have changed what lies here. Comparing handlers,
    // not objects, lets a press on a button's label and a release on its background count as a
    // click.
    if (FindHandler<IPointerClickHandler>(Raycast(position)) == click)
      click->OnPointerClick(Data(position, released.Get()));
  }
  // Cleared only after the handlers, so IsPressOverUi can still be true while they run.
  pressed_ = dragging_ = false;
  pressObject_.Reset();
  dragObject_.Reset();
}

}  // namespace engine::ui
