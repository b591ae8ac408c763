#pragma once
// Qorvex::PathCreator::Path: a level's walking route. The designer places Block objects below the
// path and node objects (NodeBase, in practice NodeComplex) below each block; the path collects the
// nodes and turns them into a dense polyline of world positions, one normal (up-vector) per
// position, resampled so that consecutive positions lie nearly the same distance apart.
//
// Building the route (CreatePath, the one call that rebuilds it; followers make it when they start):
// 1. GetNodes: blocks in hierarchy order (depth-first pre-order from the path's own object, active
//    objects only), and within each block its nodes in hierarchy order. Nodes below no block are not
//    part of the route.
// 2. GeneratePointsAndNormals: spans of two nodes (straight, `resolution` points) or three nodes
//    whose middle one isBezier (a quadratic curve through it, 2 x `resolution` points). A span starts
//    exactly on its first node and stops one sample short of its last, so the path's last node never
//    becomes a point. `resolution` <= 0 or fewer than two nodes give no points.
// 3. DistributeEvenly: with n points of total length L, new points exactly L / n apart (per point,
//    not per gap) towards the first source point ahead that is at least that far, with a source
//    cursor that only moves forward; the first and last source points stay, the last gap is what
//    remains. DistributionResolution() is then (new count) / n.
// All arithmetic is in 32-bit floats; parameters are float(j) / float(count).
//
// Node lookups (the follower calls them whenever it reaches a route point): GetClosestNode moves at
// most one node forward, never back, and keeps the current node on a tie; GetNextNode is the node
// after a node; GetNode estimates the node of a route index.
//
// Connector nodes (designer commands): GenerateConnectorNodes puts a Bezier NodeComplex named
// "Node [Procedural]" midway over every seam between two blocks, transitionHeight above the higher
// of the two nodes, as the last child of the earlier block; the path owns them and
// ClearCreatedNodes destroys them at once.
//
// Scratch state (_p0, _p1, _p2, _pt, _isBezier, _updatedResolution) holds the span being sampled and
// is read by the sampling functions, which the generation calls in order. Main thread only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "runner/path/Block.h"
#include "runner/path/NodeBase.h"
#include "runner/path/NodeComplex.h"

namespace Qorvex::PathCreator {

class Path : public engine::Component {
 public:
  // Height a generated connector node is raised above the higher of its two neighbouring nodes.
  float transitionHeight = 3.0f;
  // Points of a straight span between two nodes; a curved span gets twice as many.
  int resolution = 10;

  const std::vector<engine::Vector3>& Positions() const { return _positions; }
  const std::vector<engine::Vector3>& Normals() const { return _normals; }
  const std::vector<engine::Ref<Qorvex::PathCreator::Block>>& Blocks() const { return _blocks; }
  const std::vector<engine::Ref<NodeBase>>& Nodes() const { return _nodes; }
  bool HasBlock() const { return !_blocks.empty(); }
  // The connector nodes this path generated and owns.
  const std::vector<engine::Ref<NodeComplex>>& CreatedNodes() const { return _createdNodes; }
  // After a generation: points after the even distribution over points before it; 0 before any.
  float DistributionResolution() const { return _distributionResolution; }

  // ---- building the route ----
  void CreatePath();
  void GetNodes();
  // Collects the nodes again when their count differs from the path's descendant NodeComplex count.
  void SyncNodes();
  // Appends the points and normals of `nodes` (it does not empty the lists), then distributes them.
  void GeneratePointsAndNormals(const std::vector<engine::Ref<NodeBase>>& nodes);
  void ApplyDistribute();
  // Needs one current normal per point; throws std::invalid_argument otherwise.
  void DistributeEvenly(const std::vector<engine::Vector3>& points);

  // ---- sampling (read and write the scratch state) ----
  engine::Vector3 GetBezierMiddlePoint(engine::Vector3 p0, engine::Vector3 pt, engine::Vector3 p2);
  engine::Vector3 GetBezierPoint(int j) const;
  engine::Vector3 GetLerpedPoint(int i, int j) const;
  engine::Vector3 GetNormal(int i, int j, bool isBezier) const;

  // ---- node lookups ----
  NodeBase* GetClosestNode(engine::Vector3 position, NodeBase* lastNode) const;
  NodeBase* GetNextNode(const NodeBase* node) const;
  // Counts `resolution` points per node, so on curved spans it is an estimate; null when the index
  // gives no node (also before any generation, and for negative indices).
  NodeBase* GetNode(int pathIndex) const;

  // ---- connector nodes ----
  void GenerateConnectorNodes();
  NodeComplex& CreateConnectorNode(Qorvex::PathCreator::Block& block, engine::Vector3 position,
                                   engine::Quaternion rotation);
  void ClearCreatedNodes();

  static void Reflect(engine::reflect::TypeRegistry& types);

 private:
  // Position of a node of _nodes, which the sampling functions read; a destroyed node is a misuse.
  const NodeBase& NodeAt(int index) const;

  std::vector<engine::Vector3> _positions;
  std::vector<engine::Vector3> _normals;
  std::vector<engine::Ref<Qorvex::PathCreator::Block>> _blocks;
  std::vector<engine::Ref<NodeBase>> _nodes;
  engine::Vector3 _p0{0.0f};
  engine::Vector3 _p1{0.0f};
  engine::Vector3 _p2{0.0f};
  engine::Vector3 _pt{0.0f};
  bool _isBezier = false;
  std::vector<engine::Ref<NodeComplex>> _createdNodes;
  int _updatedResolution = 0;
  float _distributionResolution = 0.0f;
};

}  // namespace Qorvex::PathCreator
