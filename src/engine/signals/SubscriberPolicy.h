#pragma once
// engine::signals::SubscriberPolicy: what a signal's declaration says about fires that find no
// subscriber. Required (the plain declaration): such a fire is reported with a warning, because
// some part of the game was expected to hear it. Optional: such a fire is normal and silent.
namespace engine::signals {

enum class SubscriberPolicy { Required, Optional };

}  // namespace engine::signals
