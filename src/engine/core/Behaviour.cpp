#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::OnLifecycleEnabled() { GetWorld().RegisterBehaviour(*this); }

void Behaviour::OnLifecycleDisabled() { GetWorld().UnregisterBehaviour(*this); }

} // namespace engine
