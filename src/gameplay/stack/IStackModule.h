#pragma once
// Stackyard::Player::IStackModule: a pile of objects carried by the character. Push places an object
// on top; Pop takes one off (null when there is none at that place) and hands it back to the caller,
// who then owns what happens to it. GetOpenPosition is the world position the next pushed object
// would take. Clear destroys the whole pile; Show and Hide (de)activate every object of it.
// The game itself calls only Push and Pop(); LinearStackModule is the implementation it uses.
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace Stackyard::Player {

class IStackModule {
 public:
  virtual ~IStackModule() = default;

  virtual bool CanPush() const = 0;
  virtual void Push(engine::GameObject& obj) = 0;
  virtual bool CanPop(int index) const = 0;
  virtual engine::GameObject* Pop() = 0;
  virtual engine::GameObject* Pop(int index) = 0;
  virtual engine::Vector3 GetOpenPosition() const = 0;
  virtual void Clear() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace Stackyard::Player
