/*
 * Runs the win screen as a chain: LevelCompleteSignal schedules ShowView, which prepares the score
 * panels and shows the view, and RevealPanels then starts the panels' own reveals. Start must have
 * collected the panels before ShowView, or there are none to prepare. The button is independent of
 * this chain and fires the signal for the next level.
 */
#include "ui/screens/WinUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {
namespace {

// Kills the object's own tweens, then recurses into its children, so the whole subtree is covered
// at any depth.
void KillTweensBelow(engine::TweenManager& tweens, const engine::GameObject& object) {
  tweens.Kill(object);
  for (const engine::Transform* child : object.GetTransform().Children())
    KillTweensBelow(tweens, child->GetGameObject());
}

}  // namespace

void WinUI::Awake() {
  Farebolt::UI::detail::FillView(*this, view);
  Farebolt::UI::detail::FillButton(*this, winButton);
}

void WinUI::Start() {
  _finalScoreUI.clear();
  for (IFinalScoreUI* panel : GetGameObject().GetComponentsInChildren<IFinalScoreUI>(false)) {
    // The interface is not itself a component, so this casts across to the component side, which a
    // Ref can hold and later report as gone.
    if (auto* component = dynamic_cast<engine::Component*>(panel)) _finalScoreUI.emplace_back(component);
  }
}

std::vector<IFinalScoreUI*> WinUI::FinalScorePanels() const {
  std::vector<IFinalScoreUI*> out;
  for (const auto& ref : _finalScoreUI)
    if (engine::Component* c = ref.Get()) out.push_back(dynamic_cast<IFinalScoreUI*>(c));
  // The cast back to the interface succeeds because Start stored components that came from
  // IFinalScoreUI pointers.
  return out;
}

void WinUI::OnEnable() {
  if (!_signalBus || !_gameSettings || !_storageManager) {
    Farebolt::UI::detail::ReportNotInjected(*this, "WinUI");
    return;
  }
  subscriptions_.Subscribe<LevelCompleteSignal, &WinUI::OnLevelComplete>(*_signalBus, this);
  if (engine::ui::Button* button = winButton.Get())
    _winListener.Listen(*button, button->OnClick(), [this] { WinButtonClick(); });
}

void WinUI::OnDisable() {
  subscriptions_.Clear();
  _winListener.Reset();
}

void WinUI::OnDestroy() { KillTweensBelow(GetWorld().Module<engine::TweenManager>(), GetGameObject()); }

void WinUI::ShowWinView() { Invoke(&WinUI::ShowView, _gameSettings->visualSettings.showWinUIAfter); }

void WinUI::ShowView() {
  if (engine::ui::Text* text = levelText.Get())
    text->text = "LEVEL " + std::to_string(_storageManager->CurrentLevel()) + " COMPLETE";
  engine::GameObject* panel = victoryPnl.Get();
  if (panel) panel->GetTransform().SetLocalScale(engine::Vector3(0.0f));
  // Prepared before the view shows, so old values or filled stars are not seen first.
  for (IFinalScoreUI* score : FinalScorePanels())
    score->Prepare(_storageManager->CurrentEntity(), _storageManager->CurrentScore());
  if (engine::ui::View* v = view.Get()) v->Show();
  // Without a victory panel there is no scale tween whose end could trigger the reveal, so it runs
  // at once.
  if (!panel) {
    RevealPanels();
    return;
  }
  GetWorld()
      .Module<engine::TweenManager>()
      .Scale(panel->GetTransform(), 1.0f, victoryPnlOpenDuration)
      .SetEase(engine::Ease::InCirc)
      .LinkTo(*this)
      .OnComplete([this] { RevealPanels(); });
}

void WinUI::RevealPanels() {
  // The panels start together; the empty callback means none waits for another.
  for (IFinalScoreUI* score : FinalScorePanels()) score->Show([] {});
}

void WinUI::WinButtonClick() { _signalBus->Fire(LevelLoadNextSignal{}); }

}  // namespace Qorvex
