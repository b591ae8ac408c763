#pragma once
// engine::debugpanel::DebugPanel: the registry of options containers behind the in-game debug panel
// (a world module: world.Module<DebugPanel>()). The panel lists each registered container, in
// registration order, laid out by OptionsContainer::Layout(); drawing it is the front-end's job.
//
// The panel holds containers weakly: an options object owns its container (a shared_ptr) and the
// panel forgets it when it goes, so nothing dangles either way. Property changes of every registered
// container reach the panel's handlers (the front-end redraws the row).
// Adding a container twice, or two containers of one name, throws std::logic_error.
// Main thread only.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/World.h"
#include "engine/debugpanel/OptionsContainer.h"

namespace engine::debugpanel {

class DebugPanel final : public WorldModule {
 public:
  using ChangedHandler = OptionsContainer::ChangedHandler;
  using HandlerId = OptionsContainer::HandlerId;

  explicit DebugPanel(World&) {}
  ~DebugPanel() override;
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  void Add(const std::shared_ptr<OptionsContainer>& container);
  void Remove(const OptionsContainer& container);
  // The live containers, in registration order.
  std::vector<std::shared_ptr<OptionsContainer>> Containers() const;
  std::shared_ptr<OptionsContainer> Find(std::string_view name) const;

  HandlerId OnPropertyChanged(ChangedHandler handler);
  void RemoveHandler(HandlerId id);

 private:
  struct Registered {
    std::weak_ptr<OptionsContainer> container;
    const OptionsContainer* address;  // to find it again once it may have gone
    OptionsContainer::HandlerId forward;
  };

  void Forward(OptionsContainer& container, std::string_view property);

  std::vector<Registered> containers_;
  CallbackList<void(OptionsContainer&, std::string_view)> handlers_;
};

}  // namespace engine::debugpanel
