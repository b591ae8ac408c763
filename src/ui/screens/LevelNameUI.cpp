/*
 * Writes the stored level's name into a text, once on enable and again on each LevelLoadSignal,
 * both through Refresh.
 */
#include "ui/screens/LevelNameUI.h"

#include "framework/signals/LevelSignals.h"

namespace Farebolt::UI {

std::string LevelNameUI::NameFor(const std::vector<std::string>& names, int level) {
  if (names.empty() || level < 1) return {};
  // Levels count from 1: with 3 names, level 4 gives index 3 % 3 = 0.
  return names[static_cast<std::size_t>(level - 1) % names.size()];
}

void LevelNameUI::OnEnable() {
  if (_signalBus) subscriptions_.Subscribe<Qorvex::LevelLoadSignal, &LevelNameUI::Refresh>(*_signalBus, this);
  Refresh();
}

void LevelNameUI::OnDisable() { subscriptions_.Clear(); }

void LevelNameUI::Refresh() {
  engine::ui::Text* text = nameText.Get();
  if (!text || !_storageManager) return;
  text->text = NameFor(names, _storageManager->CurrentLevel());
}

}  // namespace Farebolt::UI
