/*
 * Works out UI rectangles from anchors, pivot and size delta, on top of the transform's local
 * position. Sizes and anchor reference points are not stored but computed on demand through the
 * parents, while the local position is stored. So a setter that changes the rectangle reads the
 * affected anchored positions first, makes the change and then writes them back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {
namespace {

void CollectBelow(const Transform& t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  for (Transform* child : t.Children()) {
    if (auto* rect = child->GetGameObject().GetComponent<RectTransform>())
      out.emplace_back(rect, rect->AnchoredPosition());
    // Goes on below children that have no RectTransform, so rectangles deeper down are kept too.
    CollectBelow(*child, out);
  }
}

}  // namespace

RectTransform& RectTransform::Require(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  // Looks at the direct parent only: a plain object in between cuts the chain, and the parent size
  // then counts as zero.
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::RectSize() const {
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent ? parent->RectSize() : Vector2(0.0f);
  // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors leave
  // the size delta alone.
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return Vector2(0.0f);
  const Vector2 parentSize = parent->RectSize();
  // For a parent 200 wide whose rectangle starts at -100, anchors 0 and 1 with pivot 0.5 give -100
  // + 200 * 0.5 = 0.
  return parent->LocalRectMin() + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
  return Vector2(GetTransform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Transform& t = GetTransform();
  const Vector2 local = AnchorReference() + position;
  t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

// The positions must be collected before the change, since AnchoredPosition depends on the
// parent's current rectangle. The change must not destroy anything below, as the list holds plain
// pointers.
template <class F>
void RectTransform::KeepingChildren(F&& change) {
  std::vector<std::pair<RectTransform*, Vector2>> below;
  CollectBelow(GetTransform(), below);
  change();
  for (auto& [rect, anchored] : below) rect->SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  // The object's own position needs no restoring: its anchor reference does not depend on its own
  // size delta.
  KeepingChildren([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
  // The anchors enter the object's own reference point, so its anchored position is read before
  // and written back after; the object itself may move.
  const Vector2 anchored = AnchoredPosition();
  KeepingChildren([&] {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
  });
  SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 pivot) {
  const Vector2 anchored = AnchoredPosition();
  KeepingChildren([&] { pivot_ = pivot; });
  SetAnchoredPosition(anchored);
}

ScreenRect RectTransform::GetScreenRect() const {
  const Vector2 lo = LocalRectMin();
  const Vector2 hi = lo + RectSize();
  const Transform& t = GetTransform();
  const Vector3 corners[] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}};
  ScreenRect r{Vector2(t.TransformPoint(corners[0])), Vector2(t.TransformPoint(corners[0]))};
  // Under rotation any corner can be the outermost, so all four are transformed. The result is the
  // upright box around them, larger than the rotated rectangle itself.
  for (const Vector3& c : corners) {
    const Vector2 p(t.TransformPoint(c));
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

Vector2 RectTransform::ScreenPosition() const { return Vector2(GetTransform().Position()); }

void RectTransform::SetScreenPosition(Vector2 pixels) {
  Transform& t = GetTransform();
  t.SetPosition({pixels.x, pixels.y, t.Position().z});
}

}  // namespace engine::ui
