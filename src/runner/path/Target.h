#pragma once
// Qorvex::PathCreator::Target: marks a point inside a block that an aim (PlayerAim) may turn
// towards. It holds no data: its object's world position is the point.
#include "engine/core/Component.h"

namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex::PathCreator {

class Target : public engine::Component {
 public:
  static void Reflect(engine::reflect::TypeRegistry& types);
};

}  // namespace Qorvex::PathCreator
