#pragma once
// Farebolt::Helper::IActivator: a level object that wakes when the character walks into its trigger
// zone (PlayerActivatorSensor calls Activate on every entry). The gate queue is the one in the game.
namespace Farebolt::Helper {

class IActivator {
 public:
  virtual ~IActivator() = default;
  virtual void Activate() = 0;
};

}  // namespace Farebolt::Helper
