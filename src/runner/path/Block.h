#pragma once
// Qorvex::PathCreator::Block: one stretch of track below a Path (a straight piece, a turn). It
// lists its descendant nodes and targets, in hierarchy order (depth-first pre-order from its own
// object, active objects only).
//
// GetNodes() refills Nodes() (the path calls it whenever it collects nodes); GetTargets() refills
// Targets(), which the block does before its first frame. Path() is the nearest Path on the object
// or its ancestors, cached like NodeBase's.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "runner/path/NodeBase.h"
#include "runner/path/Target.h"

namespace Qorvex::PathCreator {

class Path;

class Block : public engine::Behaviour {
 public:
  const std::vector<engine::Ref<NodeBase>>& Nodes() const { return _nodes; }
  const std::vector<engine::Ref<Target>>& Targets() const { return _targets; }
  Qorvex::PathCreator::Path* Path();

  void GetNodes();
  void GetTargets();

  void Start() override;

  static void Reflect(engine::reflect::TypeRegistry& types);

 protected:
  std::vector<engine::Ref<NodeBase>> _nodes;
  engine::Ref<Qorvex::PathCreator::Path> _path;
  std::vector<engine::Ref<Target>> _targets;
};

}  // namespace Qorvex::PathCreator
