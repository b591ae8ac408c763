#pragma once
// Farebolt::UI::LevelNameUI: the level's name under "LEVEL n" on the screen before a level. The
// names are the screen's, one a level in order (the stored level n takes names[n - 1]; past the
// last they start again, as the level sequence repeats). Written when enabled and on every level
// load; without names or a text it writes nothing.
// Injected fields: _signalBus, _storageManager.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Text.h"
#include "framework/storage/StorageManager.h"

namespace Farebolt::UI {

void RegisterUiInjectors();

class LevelNameUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> nameText;
  std::vector<std::string> names;

  static std::string NameFor(const std::vector<std::string>& names, int level);
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  friend void RegisterUiInjectors();

  engine::signals::SignalBus* _signalBus = nullptr;
  Qorvex::StorageManager* _storageManager = nullptr;
};

}  // namespace Farebolt::UI
