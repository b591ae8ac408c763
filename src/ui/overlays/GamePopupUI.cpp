/*
 * Shows short popups at projected world points, using a fixed set of texts in turn. A signal goes
 * through Popup to ShowPopup, which picks the slot, fills in its text, makes it opaque and hands
 * it to Animate. The slot index ties popupTexts, popupCgs and _slotAlpha together; fade tweens
 * write the last of these, and each step copies the value to the canvas group. Awake has to run
 * before a fade can start, since it sizes that array.
 */
#include "ui/overlays/GamePopupUI.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void GamePopupUI::Awake() {
  _camera = engine::Ref<engine::camera::Camera>(engine::camera::Camera::Main(GetWorld()));
  _slotAlpha.assign(popupCgs.size(), 0.0f);  // sized once: fade tweens hold references into it
  for (int slot = 0; slot < static_cast<int>(popupCgs.size()); ++slot) SetSlotAlpha(slot, 0.0f);
}

// Writes the stored alpha and the group's alpha together, so that a fade started afterwards begins
// from what is on screen. A slot outside the array, or one without a group, skips just that half.
void GamePopupUI::SetSlotAlpha(int slot, float alpha) {
  if (static_cast<std::size_t>(slot) < _slotAlpha.size()) _slotAlpha[static_cast<std::size_t>(slot)] = alpha;
  if (engine::ui::CanvasGroup* g = Group(slot)) g->SetAlpha(alpha);
}

// Fades the stored alpha to 0 and mirrors it to the group. The range check matters because the
// tween keeps a reference to the array element. Animate passes half the duration as both delay and
// length: with 1.5 s, the fade runs from 0.75 s to 1.5 s.
void GamePopupUI::FadeOut(int slot, float delay, float length) {
  engine::ui::CanvasGroup* group = Group(slot);
  if (!group || static_cast<std::size_t>(slot) >= _slotAlpha.size()) return;
  GetWorld()
      .Module<engine::TweenManager>()
      .Field(engine::TweenTarget(*this, group), _slotAlpha[static_cast<std::size_t>(slot)], 0.0f, length)
      .SetDelay(delay)
      .OnUpdate([this, slot] {
        // The group is looked up on each step, so one that disappears during the fade is skipped.
        if (engine::ui::CanvasGroup* g = Group(slot)) g->SetAlpha(_slotAlpha[static_cast<std::size_t>(slot)]);
      });
}

void GamePopupUI::OnEnable() {
  if (!_signalBus || !_gameSettings) {
    Farebolt::UI::detail::ReportNotInjected(*this, "GamePopupUI");
    return;
  }
  subscriptions_.Subscribe<GamePopupSignal, &GamePopupUI::Popup>(*_signalBus, this);
}

void GamePopupUI::OnDisable() { subscriptions_.Clear(); }

void GamePopupUI::Popup(const GamePopupSignal& signal) {
  ShowPopup(signal.WorldPosition, signal.Message, signal.TextColor, signal.PopupAnimation);
}

void GamePopupUI::ShowPopupDebug(const engine::Vector3& /*endPosOffset*/) {
  ShowPopup(engine::Vector3(0.0f), "Debug", engine::Color{0.0f, 0.0f, 0.0f, 1.0f},
            PopupAnimation::MoveUpAndFade);
}

engine::Vector3 GamePopupUI::ScreenPoint(const engine::Vector3& world) const {
  engine::Vector3 p = world;
  if (engine::camera::Camera* camera = _camera.Get()) p = camera->WorldToScreenPoint(world);
  return {p.x, p.y, 0.0f};
}

engine::ui::CanvasGroup* GamePopupUI::Group(int slot) const {
  // A negative slot becomes a huge size_t, so this one comparison rejects it too.
  return static_cast<std::size_t>(slot) < popupCgs.size() ? popupCgs[static_cast<std::size_t>(slot)].Get()
                                                          : nullptr;
}

void GamePopupUI::ShowPopup(const engine::Vector3& worldPosition, const std::string& message,
                            const engine::Color& textColor, PopupAnimation popupAnimation) {
  if (!_gameSettings || !_gameSettings->visualSettings.showPopup || popupTexts.empty()) return;
  // popupTexts is public and can shrink between popups, so the index is checked again before it is
  // used.
  if (_lastIndex >= static_cast<int>(popupTexts.size())) _lastIndex = 0;
  const int slot = _lastIndex;
  const engine::Vector3 p = ScreenPoint(worldPosition);
  if (engine::ui::Text* text = popupTexts[static_cast<std::size_t>(slot)].Get()) {
    text->GetTransform().SetPosition(p);
    text->text = message;
    text->color = textColor;
    SetSlotAlpha(slot, 1.0f);
    Animate(slot, p, popupAnimation);
  }
  // Advances even when the slot's text is missing, so an empty entry does not hold up the ring.
  // With three texts the slots run 0, 1, 2, 0.
  if (++_lastIndex >= static_cast<int>(popupTexts.size())) _lastIndex = 0;
}

void GamePopupUI::Animate(int slot, const engine::Vector3& p, PopupAnimation animation) {
  // The dereference relies on ShowPopup, which calls this only after finding the slot's text.
  engine::ui::Text& text = *popupTexts[static_cast<std::size_t>(slot)].Get();
  engine::Transform& t = text.GetTransform();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  const float half = duration * 0.5f;
  switch (animation) {
    case PopupAnimation::MoveUpAndFade:
      tweens.Move(t, p + defaultOffset, duration);
      FadeOut(slot, half, half);
      break;
    case PopupAnimation::ScalePop:
      t.SetLocalScale(engine::Vector3(0.0f));
      // The callbacks name the slot, not a text: the same slot shrinks and hides whatever came since.
      tweens.Scale(t, 1.0f, half).SetEase(engine::Ease::InBounce).LinkTo(*this).OnComplete([this, slot] {
        // Half the duration has passed by now, so the text is looked up again and may be gone.
        engine::ui::Text* same = popupTexts[static_cast<std::size_t>(slot)].Get();
        if (!same) return;
        GetWorld()
            .Module<engine::TweenManager>()
            .Scale(same->GetTransform(), 0.0f, duration * 0.5f)
            .SetEase(engine::Ease::InBounce)
            .LinkTo(*this)
            .OnComplete([this, slot] { SetSlotAlpha(slot, 0.0f); });
      });
      break;
    case PopupAnimation::ScaleUpDownAndFade:
      // With the default offset of 300 along y, the popup sits 150 units from the projected point
      // and grows in place.
      t.SetPosition(p + defaultOffset * 0.5f);
      t.SetLocalScale(engine::Vector3(0.0f));
      tweens.Scale(t, 1.0f, half);
      FadeOut(slot, half, half);
      break;
    default:
      break;
  }
}

}  // namespace Qorvex
