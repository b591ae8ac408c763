#include "ui/screens/LevelNameUI.h"

#include "framework/signals/LevelSignals.h"

namespace Farebolt::UI {

std::string LevelNameUI::NameFor(const std::vector<std::string>& names, int level) {
  if (names.empty() || level < 1) return {};
  return names[static_cast<std::size_t>(level - 1) % names.size()];
}

void LevelNameUI::OnEnable() {
  if (_signalBus) _signalBus->Subscribe<Qorvex::LevelLoadSignal, &LevelNameUI::Refresh>(this);
  Refresh();
}

void LevelNameUI::OnDisable() {
  if (_signalBus) _signalBus->TryUnsubscribe<Qorvex::LevelLoadSignal, &LevelNameUI::Refresh>(this);
}

void LevelNameUI::Refresh() {
  engine::ui::Text* text = nameText.Get();
  if (!text || !_storageManager) return;
  text->text = NameFor(names, _storageManager->CurrentLevel());
}

}  // namespace Farebolt::UI
