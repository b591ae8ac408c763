#pragma once
// Qorvex::Runner::Demo_ResourceVisualizer: a demonstration hook on a holder. While enabled it
// listens to `playerResource`'s OnResourceUpdated (the holder it subscribed to, even if the field
// changes meanwhile); its handler does nothing yet. The template and the two lists are there for a
// visualizer to build on and have no behaviour.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "runner/resources/ResourceData.h"

namespace engine {
class Template;
}

namespace Qorvex::Runner {

class PlayerResourceBase;
class ResourceUI;

class Demo_ResourceVisualizer : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::Template> resourceUITemplate;  // a ResourceUI
  engine::Ref<PlayerResourceBase> playerResource;
  std::vector<ResourceDataPtr> _addedResourceDatas;
  std::vector<engine::Ref<ResourceUI>> _addedResourceUIs;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnResourceUpdated(PlayerResourceBase& holder);

  engine::Listening listening_;  // to the holder's OnResourceUpdated, while enabled
};

}  // namespace Qorvex::Runner
