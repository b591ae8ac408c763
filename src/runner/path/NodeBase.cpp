/*
 * Answers a node's questions about its surroundings and pose from the object tree, and registers
 * NodeBase, NodeComplex and Target with the type registry.
 */
#include "runner/path/NodeBase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/path/Block.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "runner/path/Target.h"

namespace Qorvex::PathCreator {

Qorvex::PathCreator::Path* NodeBase::Path() {
  // A node moved below another path keeps its first answer, because the cached handle stays filled
  // while that component lives.
  if (!_path) _path.Reset(GetGameObject().GetComponentInParent<Qorvex::PathCreator::Path>(true));
  return _path.Get();
}

Qorvex::PathCreator::Block* NodeBase::Block() {
  // Same caching as Path(): the follower and the connector generation compare these results to
  // tell where one block ends and the next begins.
  if (!_block) _block.Reset(GetGameObject().GetComponentInParent<Qorvex::PathCreator::Block>(true));
  return _block.Get();
}

engine::Vector3 NodeBase::Position() const { return GetTransform().Position(); }

engine::Vector3 NodeBase::Normal() const { return GetTransform().Up(); }

void NodeBase::Reflect(engine::reflect::TypeRegistry& types) {
  types.Component<NodeBase>("NodeBase").Base<engine::Component>().Field("isBezier", &NodeBase::isBezier);
}

void NodeComplex::Reflect(engine::reflect::TypeRegistry& types) {
  // Naming NodeBase as the base means isBezier is registered there and not repeated here.
  types.Component<NodeComplex>("NodeComplex")
      .Base<NodeBase>()
      .Field("overrideSpeed", &NodeComplex::overrideSpeed)
      .Field("speedMultiplier", &NodeComplex::speedMultiplier)
      .Field("isTrigger", &NodeComplex::isTrigger)
      .Field("triggerIndex", &NodeComplex::triggerIndex);
}

void Target::Reflect(engine::reflect::TypeRegistry& types) {
  types.Component<Target>("Target").Base<engine::Component>();
}

}  // namespace Qorvex::PathCreator
