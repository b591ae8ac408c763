/*
 * Turns the nodes below a path's blocks into evenly spaced points with one normal each. CreatePath
 * collects the nodes, samples every span as a straight line or a curve, then respaces the result.
 * The sampling functions share state through members such as _isBezier, _updatedResolution and the
 * control points, so generation must set these before it samples. Node lookups work on the list
 * collected last. Connector generation is a separate step that adds curve nodes between blocks,
 * which enter the route at the next collection.
 */
#include "runner/path/Path.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"

namespace Qorvex::PathCreator {

using engine::Vector3;

namespace {

// Below this length a direction is taken as none (the zero vector), as everywhere in the runtime.
constexpr float kMinDirectionLength = 0.00001f;

// Coinciding points have no direction; returning zero avoids dividing by a length near 0.
Vector3 DirectionOrZero(const Vector3& v) {
  const float length = engine::mathf::Magnitude(v);
  return length > kMinDirectionLength ? v / length : Vector3(0.0f);
}

}  // namespace

// ---- building the route ----

void Path::CreatePath() {
  // Generation appends to both lists, so without clearing them a second call would add the route
  // again behind the old one.
  _positions.clear();
  _normals.clear();
  GetNodes();
  GeneratePointsAndNormals(_nodes);
}

void Path::GetNodes() {
  _nodes.clear();
  _blocks.clear();
  std::vector<Qorvex::PathCreator::Block*> blocks;
  GetGameObject().GetComponentsInChildren(blocks);
  for (Qorvex::PathCreator::Block* block : blocks) {
    _blocks.emplace_back(block);
    // The block must refresh its own list before it is copied; joining the lists block by block
    // gives the order that the route follows.
    block->GetNodes();
    for (const engine::Ref<NodeBase>& node : block->Nodes()) _nodes.push_back(node);
  }
}

void Path::SyncNodes() {
  std::vector<NodeComplex*> complexNodes;
  GetGameObject().GetComponentsInChildren(complexNodes);
  // Only the counts are compared, so after a reorder that leaves the number unchanged GetNodes has
  // to be called directly.
  if (complexNodes.size() != _nodes.size()) GetNodes();
}

void Path::GeneratePointsAndNormals(const std::vector<engine::Ref<NodeBase>>& nodes) {
  const int count = static_cast<int>(nodes.size());
  // Checks the list passed in, while GetLerpedPoint and GetNormal read _nodes; the two must
  // therefore match index for index.
  auto node = [&](int index) -> const NodeBase& {
    const NodeBase* n = nodes[static_cast<std::size_t>(index)].Get();
    if (!n)
      throw std::logic_error("Path on '" + Name() + "': node " + std::to_string(index) +
                             " of the list was destroyed; collect the nodes again (GetNodes) first");
    return *n;
  };
  if (resolution > 0) {
    // Two spans of sampling functions at most per node: reserving once keeps generation linear.
    _positions.reserve(_positions.size() +
                       static_cast<std::size_t>(count) * 2u * static_cast<unsigned>(resolution));
    _normals.reserve(_positions.capacity());
  }
  int i = 0;
  while (i < count - 1) {
    // Reset for each span, because GetBezierMiddlePoint sets the flag and a straight span after a
    // curve would otherwise be sampled as a curve.
    _isBezier = false;
    if (i < count - 2 && node(i + 1).isBezier)
      _p1 = GetBezierMiddlePoint(node(i + 2).Position(), node(i + 1).Position(), node(i).Position());
    // A curve replaces two straight spans, so it gets twice the samples and the number of points
    // per node stays the same.
    _updatedResolution = _isBezier ? 2 * resolution : resolution;
    // j stops before t = 1, so a node shared by two spans is sampled once: nodes at 0, 10 and 20
    // with resolution 10 give 0 to 9, then 10 to 19.
    for (int j = 0; j < _updatedResolution; ++j) {
      _positions.push_back(_isBezier ? GetBezierPoint(j) : GetLerpedPoint(i, j));
      _normals.push_back(GetNormal(i, j, _isBezier));
    }
    i += _isBezier ? 2 : 1;
  }
  ApplyDistribute();
}

void Path::ApplyDistribute() {
  const std::vector<Vector3> points = _positions;
  DistributeEvenly(points);
}

void Path::DistributeEvenly(const std::vector<Vector3>& points) {
  const std::size_t n = points.size();
  if (n == 0) return;
  if (_normals.size() < n)
    throw std::invalid_argument("Path::DistributeEvenly on '" + Name() + "': " + std::to_string(n) +
                                " points but " + std::to_string(_normals.size()) +
                                " normals; the path's normals must match the points (run CreatePath)");

  float length = 0.0f;
  for (std::size_t k = 1; k < n; ++k) length += engine::mathf::Distance(points[k - 1], points[k]);
  // Ten points at 0 to 9 have length 9 and so a spacing of 0.9, giving 0, 0.9, 1.8 and so on up to
  // 7.2, then the end point 9.
  const float spacing = length / static_cast<float>(n);

  std::vector<Vector3> distributed;
  std::vector<Vector3> normals;
  // Room for the first point, at most n - 1 new ones and the last point.
  distributed.reserve(n + 1);
  normals.reserve(n + 1);
  distributed.push_back(points[0]);
  normals.push_back(_normals[0]);

  // One cursor for every new point, moving forward only: each source point is measured a bounded
  // number of times, so the whole pass is linear.
  std::size_t k = 1;
  for (std::size_t m = 0; m + 1 < n; ++m) {
    const Vector3 q = distributed.back();
    bool found = false;
    // The cursor does not pick the last point, which is appended after the loop. The final gap can
    // therefore differ from the spacing, as from 7.2 to 9 in the example above.
    while (k + 1 < n) {
      if (engine::mathf::Distance(q, points[k]) >= spacing) {
        found = true;
        break;
      }
      ++k;
    }
    if (!found) break;
    // The new point lies one spacing from the previous one in the direction of the source point,
    // which cuts slightly across bends. If all points coincide, the spacing is 0 and the point is
    // simply repeated.
    distributed.push_back(q + DirectionOrZero(points[k] - q) * spacing);
    // The normal is copied from the source point headed for, not blended, and keeps both lists the
    // same length.
    normals.push_back(_normals[k]);
  }
  distributed.push_back(points[n - 1]);
  normals.push_back(_normals[n - 1]);

  // Points after respacing per sampled point, 10 / 10 = 1 in the example; GetNode needs it to turn
  // a route index back into a node index.
  _distributionResolution = static_cast<float>(distributed.size()) / static_cast<float>(n);
  _positions = std::move(distributed);
  _normals = std::move(normals);
}

// ---- sampling ----

Vector3 Path::GetBezierMiddlePoint(Vector3 p0, Vector3 pt, Vector3 p2) {
  // Storing the three points and the flag is what prepares GetBezierPoint. The control point
  // solves 0.25 p0 + 0.5 p1 + 0.25 p2 = pt: with p0 = 0, pt = 3 and p2 = 4 it is 2 x (3 - 0 - 1) =
  // 4.
  _p0 = p0;
  _pt = pt;
  _p2 = p2;
  _isBezier = true;
  // The control point that puts the curve's middle (t = 0.5) exactly on pt.
  _p1 = 2.0f * (pt - 0.25f * p0 - 0.25f * p2);
  return _p1;
}

Vector3 Path::GetBezierPoint(int j) const {
  const float t = static_cast<float>(j) / static_cast<float>(_updatedResolution);
  const float u = 1.0f - t;
  // At j = 0 this gives _p2, the span's first node, because generation passes the nodes in reverse
  // order; the curve still runs forward along the route.
  return t * t * _p0 + 2.0f * t * u * _p1 + u * u * _p2;
}

Vector3 Path::GetLerpedPoint(int i, int j) const {
  const float t = engine::mathf::Clamp01(static_cast<float>(j) / static_cast<float>(_updatedResolution));
  const Vector3 a = NodeAt(i).Position();
  const Vector3 b = NodeAt(i + 1).Position();
  return a + (b - a) * t;
}

Vector3 Path::GetNormal(int i, int j, bool isBezier) const {
  // A curve spans two steps of i, so its normals blend between the outer nodes and the middle
  // node's own normal is not used.
  const int k = isBezier ? i + 2 : i + 1;
  const float t = engine::mathf::Clamp01(static_cast<float>(j) / static_cast<float>(_updatedResolution));
  const Vector3 a = NodeAt(i).Normal();
  const Vector3 b = NodeAt(k).Normal();
  // The blend is not normalised: halfway between two perpendicular unit normals its length is
  // about 0.71.
  return a + (b - a) * t;
}

const NodeBase& Path::NodeAt(int index) const {
  // A bad index and a destroyed node both become null here and share the exception below.
  const NodeBase* node = index >= 0 && static_cast<std::size_t>(index) < _nodes.size()
                             ? _nodes[static_cast<std::size_t>(index)].Get()
                             : nullptr;
  if (!node)
    throw std::logic_error("Path on '" + Name() + "': no live node " + std::to_string(index) + " of " +
                           std::to_string(_nodes.size()) +
                           " collected; the sampling functions read the path's own nodes (GetNodes)");
  return *node;
}

// ---- node lookups ----

NodeBase* Path::GetClosestNode(Vector3 position, NodeBase* lastNode) const {
  // The last node has nothing ahead of it, so it stays the answer.
  if (_nodes.empty() || _nodes.back() == lastNode) return lastNode;
  for (std::size_t i = 0; i + 1 < _nodes.size(); ++i) {
    if (_nodes[i] != lastNode) continue;
    // Looking only one node ahead keeps the order where the route passes close to a much later
    // node, as in a hairpin.
    NodeBase* next = _nodes[i + 1].Get();
    if (!lastNode || !next) return lastNode;
    // Squared distances are enough to compare which node is nearer and save the square roots.
    const float current = engine::mathf::SqrMagnitude(position - lastNode->Position());
    const float ahead = engine::mathf::SqrMagnitude(position - next->Position());
    return current > ahead ? next : lastNode;
  }
  return lastNode;
}

NodeBase* Path::GetNextNode(const NodeBase* node) const {
  for (std::size_t i = 0; i < _nodes.size(); ++i)
    if (_nodes[i] == node) return i + 1 < _nodes.size() ? _nodes[i + 1].Get() : nullptr;
  // An unknown node gives null just like the last one, so callers cannot tell the two apart.
  return nullptr;
}

NodeBase* Path::GetNode(int pathIndex) const {
  // With ratio 1 and resolution 10, index 20 gives node 2 and index 25 gives ceil(2.5) = 3, the
  // node ahead of that point.
  const float k =
      std::ceil(static_cast<float>(pathIndex) / (_distributionResolution * static_cast<float>(resolution)));
  // Before a generation the ratio is 0 and the quotient infinite or NaN: no node, rather than an
  // index the float cannot hold.
  if (!std::isfinite(k) || k < 0.0f || k >= static_cast<float>(_nodes.size())) return nullptr;
  return _nodes[static_cast<std::size_t>(k)].Get();
}

// ---- connector nodes ----

void Path::GenerateConnectorNodes() {
  // Must run before the pairs are formed, or an earlier run's connectors would count as neighbours
  // and new ones would pile up beside them.
  ClearCreatedNodes();
  // The nodes as last collected, without those just destroyed (a previous run's connectors).
  std::vector<NodeBase*> nodes;
  nodes.reserve(_nodes.size());
  for (const engine::Ref<NodeBase>& node : _nodes)
    if (NodeBase* n = node.Get()) nodes.push_back(n);
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    Qorvex::PathCreator::Block* block = nodes[i]->Block();
    // Only a pair that crosses from one block into another gets a connector, and it needs a block
    // to be placed under.
    if (block == nodes[i + 1]->Block() || !block) continue;
    const Vector3 a = nodes[i]->Position();
    const Vector3 b = nodes[i + 1]->Position();
    // Measured from the higher node: heights 1 and 3 with transitionHeight 2 put the connector at
    // 5.
    const float y = (a.y >= b.y ? a.y : b.y) + transitionHeight;
    const Vector3 position{(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f};
    const engine::Quaternion rotation = engine::rotation::Lerp(nodes[i]->GetTransform().Rotation(),
                                                               nodes[i + 1]->GetTransform().Rotation(), 0.5f);
    // The handle is kept so that the next run can remove the node. _nodes does not hold it until
    // the nodes are collected again.
    _createdNodes.emplace_back(&CreateConnectorNode(*block, position, rotation));
  }
}

NodeComplex& Path::CreateConnectorNode(Qorvex::PathCreator::Block& block, Vector3 position,
                                       engine::Quaternion rotation) {
  engine::World& world = GetWorld();
  engine::GameObject& object =
      world.CreateObject("Node [Procedural]", {.scene = block.GetGameObject().GetScene()});
  object.GetTransform().SetPositionAndRotation(position, rotation);
  object.GetTransform().SetParent(&block.GetTransform(), /*keepWorldPose=*/true);
  // Nodes are collected in hierarchy order, so the connector has to come after the block's other
  // children to fall between the two blocks.
  object.GetTransform().SetAsLastSibling();
  NodeComplex& node = object.AddComponent<NodeComplex>();
  // As a curve node it bends the route from the block's last node, through itself, to the next
  // block's first node.
  node.isBezier = true;
  return node;
}

void Path::ClearCreatedNodes() {
  if (_createdNodes.empty()) return;
  // Each node is listed once, because after DestroyImmediate a second copy of its raw pointer
  // would refer to a destroyed object.
  std::vector<NodeComplex*> distinct;
  for (const engine::Ref<NodeComplex>& created : _createdNodes) {
    NodeComplex* node = created.Get();
    if (node && std::find(distinct.begin(), distinct.end(), node) == distinct.end()) distinct.push_back(node);
  }
  _createdNodes.clear();
  // At once, not at the end of a frame: the command runs on the authored scene, between frames.
  for (NodeComplex* node : distinct) GetWorld().DestroyImmediate(node->GetGameObject());
  distinct.clear();
}

void Path::Reflect(engine::reflect::TypeRegistry& types) {
  // _blocks and _distributionResolution are not registered; GetNodes and DistributeEvenly fill
  // them, so GetNode finds nothing until a route has been generated.
  types.Component<Path>("Path")
      .Base<engine::Component>()
      .Field("transitionHeight", &Path::transitionHeight)
      .Field("_positions", &Path::_positions)
      .Field("_normals", &Path::_normals)
      .Field("_nodes", &Path::_nodes)
      .Field("resolution", &Path::resolution)
      .Field("_createdNodes", &Path::_createdNodes);
}

}  // namespace Qorvex::PathCreator
