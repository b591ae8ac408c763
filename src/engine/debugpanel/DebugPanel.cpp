/*
 * Keeps a list of weakly held options containers and relays their property changes to the panel's
 * own handlers. Add hooks one forwarding handler into each container and stores its id with the
 * entry, and that id lets Remove and the destructor unhook it again. Readers lock each weak
 * pointer and skip the containers that have gone.
 */
#include "engine/debugpanel/DebugPanel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::debugpanel {

DebugPanel::~DebugPanel() {
  // Containers that outlive the panel must not call back into it.
  for (const Registered& r : containers_)
    if (auto c = r.container.lock()) c->RemoveHandler(r.forward);
}

void DebugPanel::Add(const std::shared_ptr<OptionsContainer>& container) {
  if (!container) throw std::logic_error("DebugPanel::Add: the options container is null");
  // Expired entries go first, so the lock() below cannot come back null, and a new container built
  // at a freed address is not taken for the old one.
  std::erase_if(containers_, [](const Registered& r) { return r.container.expired(); });
  for (const Registered& r : containers_) {
    if (r.address == container.get())
      throw std::logic_error("options container '" + container->Name() + "' is already on the debug panel");
    if (r.container.lock()->Name() == container->Name())
      throw std::logic_error("the debug panel already lists an options container named '" +
                             container->Name() + "'; name each container differently");
  }
  const auto forward = container->OnPropertyChanged(
      [this](OptionsContainer& c, std::string_view property) { Forward(c, property); });
  containers_.push_back({container, container.get(), forward});
}

void DebugPanel::Remove(const OptionsContainer& container) {
  // Matches by address, so an unregistered container is a no-op. If the container has already
  // expired, its handler list went with it and just the entry is dropped.
  std::erase_if(containers_, [&](const Registered& r) {
    if (r.address != &container) return false;
    if (auto c = r.container.lock()) c->RemoveHandler(r.forward);
    return true;
  });
}

std::vector<std::shared_ptr<OptionsContainer>> DebugPanel::Containers() const {
  std::vector<std::shared_ptr<OptionsContainer>> out;
  for (const Registered& r : containers_)
    if (auto c = r.container.lock()) out.push_back(std::move(c));
  return out;
}

std::shared_ptr<OptionsContainer> DebugPanel::Find(std::string_view name) const {
  for (const Registered& r : containers_)
    if (auto c = r.container.lock(); c && c->Name() == name) return c;
  return nullptr;
}

DebugPanel::HandlerId DebugPanel::OnPropertyChanged(ChangedHandler handler) {
  return handlers_.Add(std::move(handler));
}

void DebugPanel::RemoveHandler(HandlerId id) { handlers_.Remove(id); }

void DebugPanel::Forward(OptionsContainer& container, std::string_view property) {
  handlers_.Invoke(container, property);
}

}  // namespace engine::debugpanel
