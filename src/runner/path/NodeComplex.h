#pragma once
// Qorvex::PathCreator::NodeComplex: a node with the data that a ComplexPathFollower and the gameplay
// read when it becomes the follower's active node: a speed override and a trigger number.
#include "runner/path/NodeBase.h"

namespace Qorvex::PathCreator {

class NodeComplex : public NodeBase {
 public:
  // While active, the follower's speed multiplier is driven towards speedMultiplier instead of 1.
  bool overrideSpeed = false;
  float speedMultiplier = 1.0f;
  // Becoming active raises the follower's trigger event with this node; the number is the listener's.
  bool isTrigger = false;
  int triggerIndex = 0;

  static void Reflect(engine::reflect::TypeRegistry& types);
};

}  // namespace Qorvex::PathCreator
