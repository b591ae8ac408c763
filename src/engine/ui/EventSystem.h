#pragma once
// engine::ui::EventSystem: the UI's pointer events for one World (world.Module<EventSystem>(),
// made by the first canvas). Every frame, in the Input phase right after the pointer is sampled,
// it lays the canvases over the screen and turns the primary pointer into handler calls
// (PointerHandlers.h):
//   went down  hit test at the pointer; the object hit is the press object; pointer down goes to
//              the first down handler at or above it
//   held       once the pointer is `dragThreshold` pixels from where it went down, and a drag
//              handler is at or above the press object: begin drag, then drag on every move
//   went up    pointer up to the press object's up handler; end drag when dragging; otherwise a
//              click when the hit at the release point leads to the same click handler
// Hit testing walks the root canvases in drawing order and each hierarchy in pre-order (later
// siblings are drawn over earlier ones) and answers, top-most first, the enabled graphics with
// raycastTarget on active objects whose screen rectangles hold the point; a canvas group that does
// not block raycasts takes its whole subtree out, so what lies under it is hit instead.
// Handlers found at press time are held as handles: one destroyed meanwhile is skipped; the
// released object destroyed by the up handler reaches the later handlers as null.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

class EventSystem final : public WorldModule {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float dragThreshold = 10.0f;  // pixels

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // Everything under the point, top-most first.
  std::vector<RaycastHit> RaycastAll(Vector2 pixels) const;
  // The top-most object under the point, or nullptr.
  GameObject* Raycast(Vector2 pixels) const;
  // The pointer went down over the UI and has not gone up yet.
  bool IsPressOverUi() const { return pressed_ && pressObject_.Get() != nullptr; }

  // The frame's step (the Input phase calls it after the pointer sample).
  void Process();

 private:
  void RefreshCanvases();
  // Fills roots_ and hits_ (kept between presses, so a press allocates nothing once they have grown).
  void CollectHitsInOrder(Vector2 pixels) const;
  void PressStarted(Vector2 position);
  void PressHeld(Vector2 position);
  void PressEnded(Vector2 position);
  PointerEventData Data(Vector2 position, GameObject* hit) const;

  World& world_;
  World::PhaseHookId hook_ = 0;
  std::vector<Canvas*> canvases_;
  mutable std::vector<Canvas*> roots_;
  mutable std::vector<RaycastHit> hits_;
  static constexpr std::size_t kHitsReserved = 64;  // graphics under one point, before a press grows it
  Vector2 laidOutFor_{-1.0f};                       // the screen the canvases were last laid out for
  bool canvasesChanged_ = false;                    // a canvas joined since

  bool pressed_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_{0.0f};
  Vector2 lastPosition_{0.0f};
  Ref<GameObject> pressObject_;
  Ref<GameObject> dragObject_;  // the object of the drag handler found at press time
};

}  // namespace engine::ui
