#pragma once
// Farebolt::Bonus::BonusPlatform: marks the trigger at the end of a bonus run. The runner entering it
// has made it: BonusRunner fires BonusReachedSignal (the confetti, the end of steering) once.
#include "engine/core/Behaviour.h"

namespace Farebolt::Bonus {

class BonusPlatform : public engine::Behaviour {};

}  // namespace Farebolt::Bonus
