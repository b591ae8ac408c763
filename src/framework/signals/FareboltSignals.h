#pragma once
// Farebolt::Helper::FareboltSignals: the game's own records, nested in an otherwise empty class.
// LevelInstaller declares all nine, none with a required subscriber, in the order below.
#include "engine/math/Types.h"

namespace Farebolt::Helper {

class FareboltSignals {
 public:
  // Close calls counted divided by close calls needed for a power-up.
  struct PowerupProgressSignal {
    float Progress = 0.0f;
  };
  struct PowerupStartSignal {
    float Duration = 0.0f;  // seconds
  };
  struct PowerupEndSignal {};
  // One carried item taken off the stack and sent flying.
  struct GloveMoveSignal {};
  // A flying item arrived at HitPosition (world space).
  struct GlovePunchSignal {
    engine::Vector3 HitPosition{0.0f, 0.0f, 0.0f};
  };
  struct GloveCollectSignal {};
  struct PlayerMoveStartSignal {};
  struct PlayerMoveStopSignal {};
  // A train compartment has arrived.
  struct MultiplierChangeSignal {
    float ActiveMultiplier = 0.0f;
    float WaitTime = 0.0f;  // seconds the compartment waits
    float StartMultiplier = 0.0f;
  };
};

// Holds nothing; kept as the name under which the game's records are known.
class GameSignals {};

}  // namespace Farebolt::Helper
