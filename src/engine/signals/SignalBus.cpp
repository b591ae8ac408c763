/*
 * Registers signal declarations on a bus and raises its usage errors; the templates in the header
 * do the firing and subscribing, looking declarations up through Find. Each bus counts its direct
 * children, so its destructor can log an error when some remain. The Throw functions never return,
 * which Declared relies on after a failed lookup.
 */
#include "engine/signals/SignalBus.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"

namespace engine::signals {

SignalBus::SignalBus(SignalBus* parent) : parent_(parent) {
  if (parent_) ++parent_->children_;
}

SignalBus::~SignalBus() {
  if (children_ > 0)
    Log::Error(
        "SignalBus destroyed while {} child bus(es) still use it; destroy scene buses before their parent",
        children_);
  if (parent_) --parent_->children_;
}

void SignalBus::Declare(std::size_t typeId, const std::string& name, SubscriberPolicy policy) {
  if (Find(typeId))
    throw std::logic_error(fmt::format(
        "SignalBus: signal {} is already declared in this bus or a parent; declare each signal once", name));
  // Type ids are shared by all buses, so one bus may have gaps: id 5 on an empty bus grows the
  // vector to 6 and leaves slots 0 to 4 null, which Find passes over.
  if (declarations_.size() <= typeId) declarations_.resize(typeId + 1);
  declarations_[typeId] = std::make_shared<detail::SignalDeclaration>(name, policy);
}

void SignalBus::ThrowUndeclared(const std::string& name, const char* action) {
  throw std::logic_error(fmt::format(
      "SignalBus: cannot {} signal {}: it is not declared; declare it first with DeclareSignal<{}>() in an "
      "installer of this container or a parent",
      action, name, name));
}

void SignalBus::ThrowNotSubscribed(const std::string& name) {
  throw std::logic_error(
      fmt::format("SignalBus: cannot unsubscribe from signal {}: this handler is not subscribed; use "
                  "TryUnsubscribe when it "
                  "may not be",
                  name));
}

void SignalBus::ThrowAlreadySubscribed(const std::string& name) {
  throw std::logic_error(fmt::format(
      "SignalBus: this handler is already subscribed to signal {}; unsubscribe it before subscribing again "
      "(subscribe in OnEnable, unsubscribe in OnDisable)",
      name));
}

void SignalBus::ThrowNullSubscriber(const std::string& name) {
  throw std::logic_error(fmt::format("SignalBus: cannot subscribe a null object to signal {}", name));
}

}  // namespace engine::signals
