#pragma once
// Qorvex::PathCreator::NodeBase: a designer-placed point of a route, below a Block below a Path.
// Its position is its object's world position and its normal its object's world up-direction, both
// read afresh on every call (nodes cache no geometry). With isBezier the route bends through the
// node on a quadratic curve instead of turning a corner there (see Path).
//
// Path() and Block() are the nearest Path and Block on the object or its ancestors (inactive ones
// included); the answer is cached and looked up again once the cached component is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex::PathCreator {

class Block;
class Path;

class NodeBase : public engine::Component {
 public:
  bool isBezier = false;

  Qorvex::PathCreator::Path* Path();
  Qorvex::PathCreator::Block* Block();
  engine::Vector3 Position() const;
  engine::Vector3 Normal() const;

  static void Reflect(engine::reflect::TypeRegistry& types);

 private:
  engine::Ref<Qorvex::PathCreator::Path> _path;
  engine::Ref<Qorvex::PathCreator::Block> _block;
};

}  // namespace Qorvex::PathCreator
