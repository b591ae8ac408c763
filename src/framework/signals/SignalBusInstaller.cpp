#include "framework/signals/SignalBusInstaller.h"

#include <memory>

namespace Qorvex {

using engine::signals::SignalBus;

engine::signals::SignalBus& SignalBusInstaller::Install(engine::di::Container& container) {
  SignalBus* inherited = container.Parent() ? container.Parent()->TryResolve<SignalBus>() : nullptr;
  // The nearest bus differs from the inherited one only when this container binds its own already.
  if (SignalBus* nearest = container.TryResolve<SignalBus>(); nearest && nearest != inherited)
    return *nearest;
  auto bus = std::make_shared<SignalBus>(inherited);
  container.BindInstance(bus).AsSingle();
  return *bus;
}

}  // namespace Qorvex
