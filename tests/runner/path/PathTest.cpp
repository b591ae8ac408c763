#include <vector>

#include "PathFixture.h"

namespace pathtest {
namespace {

using PathTest = PathFixture;

TEST_F(PathTest, NodesAreBlocksInHierarchyOrderThenTheirActiveNodes) {
  Path& path = MakePath();
  Block& first = AddBlock(path, "First");
  NodeComplex& a = AddNode(first, {0, 0, 0});
  NodeComplex& b = AddNode(first, {0, 0, 1});
  NodeComplex& belowB = AddNode(b, {0, 0, 2});  // depth first: before the next sibling
  NodeComplex& c = AddNode(first, {0, 0, 3});
  Block& second = AddBlock(path, "Second");
  NodeComplex& d = AddNode(second, {0, 0, 4});
  AddNode(second, {0, 0, 5}).GetGameObject().SetActive(false);
  AddNode(path, {0, 0, 6});  // below no block: not part of the route
  AddBlock(path, "Hidden").GetGameObject().SetActive(false);

  path.GetNodes();

  const std::vector<NodeBase*> expected{&a, &b, &belowB, &c, &d};
  ASSERT_EQ(path.Nodes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(path.Nodes()[i].Get(), expected[i]) << i;
  ASSERT_EQ(path.Blocks().size(), 2u);
  EXPECT_EQ(path.Blocks()[0].Get(), &first);
  EXPECT_EQ(path.Blocks()[1].Get(), &second);
  EXPECT_EQ(a.Block(), &first);
  EXPECT_EQ(belowB.Block(), &first);
  EXPECT_EQ(d.Path(), &path);
}

TEST_F(PathTest, SyncNodesCollectsAgainOnlyWhenTheNodeCountChanged) {
  Path& path = MakePath();
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 1}});
  path.GetNodes();
  NodeComplex& added = AddNode(block, {0, 0, 2});
  path.SyncNodes();
  ASSERT_EQ(path.Nodes().size(), 3u);
  EXPECT_EQ(path.Nodes()[2].Get(), &added);

  // Same count, new order: left as it was.
  added.GetTransform().SetAsFirstSibling();
  path.SyncNodes();
  EXPECT_EQ(path.Nodes()[2].Get(), &added);
}

// Two nodes 10 apart, resolution 10: source points 0, 1, ..., 9 (length 9, spacing 9 / 10), spaced
// to 0, 0.9, ..., 7.2 and the last source point 9 (a last gap of 1.8).
TEST_F(PathTest, StraightRouteIsSpacedByLengthOverPointCount) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  // Tilted end node: normals are interpolated and carried over from the source points.
  block.GetTransform().GetChild(1).SetRotation(engine::rotation::Euler(0, 0, 90));
  path.CreatePath();

  ASSERT_EQ(path.Positions().size(), 10u);
  ASSERT_EQ(path.Normals().size(), 10u);
  EXPECT_FLOAT_EQ(path.DistributionResolution(), 1.0f);
  for (int m = 0; m < 9; ++m) ExpectNear(path.Positions()[m], {0, 0, 0.9f * m});
  EXPECT_EQ(path.Positions()[9], Vector3(0, 0, 9));
  const Vector3 up{0, 1, 0};
  const Vector3 tilted{-1, 0, 0};
  for (int m = 0; m < 10; ++m) ExpectNear(path.Normals()[m], up + (tilted - up) * (m / 10.0f));
}

TEST_F(PathTest, CurvedSpanPassesThroughItsBezierNodeAtItsMiddle) {
  Path& path = MakePath(10);
  const Vector3 a{0, 0, 0}, b{4, 0, 6}, c{8, 2, 0};
  AddBlockOf(path, {a, b, c}, {false, true, false});
  path.CreatePath();

  EXPECT_FLOAT_EQ(SourcePointCount(path), 20.0f);
  // The sampling state still holds the span: t = j / 20 from A towards C.
  EXPECT_EQ(path.GetBezierPoint(0), a);
  EXPECT_EQ(path.GetBezierPoint(10), b);
  ExpectNear(path.GetBezierPoint(20), c);  // the curve's end, which the route stops one sample short of
  EXPECT_EQ(path.Positions().front(), a);
  for (const Vector3& p : path.Positions()) EXPECT_GT(engine::mathf::Distance(p, c), 0.1f);
}

struct SpanCase {
  const char* name;
  std::vector<bool> bezier;  // per node of A(0,0,0) B(5,0,5) C(10,0,0) D(15,0,5)
  float sourcePoints;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class SpanTest : public PathFixture, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SpanTest, BezierFlagsDecideTheSpans) {
  const SpanCase& c = GetParam();
  const Vector3 nodes[] = {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}, {15, 0, 5}};
  Path& path = MakePath(10);
  Block& block = AddBlock(path);
  for (std::size_t i = 0; i < c.bezier.size(); ++i) AddNode(block, nodes[i], c.bezier[i]);
  path.CreatePath();
  EXPECT_FLOAT_EQ(SourcePointCount(path), c.sourcePoints);
}

INSTANTIATE_TEST_SUITE_P(Spans, SpanTest,
                         ::testing::Values(SpanCase{"Straight", {false, false}, 10},
                                           SpanCase{"Curve", {false, true, false}, 20},
                                           SpanCase{"LastNodeFlagIgnored", {false, false, true}, 20},
                                           SpanCase{"CurveThenStraight", {false, true, true, false}, 30},
                                           SpanCase{"FirstNodeFlagIgnored", {true, false, false}, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flag on the first node, on the last node, or on the node that ends a curved span changes nothing.
TEST_F(PathTest, IneffectiveBezierFlagsLeaveTheRouteAsItWas) {
  const std::vector<Vector3> nodes{{0, 0, 0}, {5, 0, 5}, {10, 0, 0}, {15, 3, 5}, {20, 0, 0}};
  auto route = [&](std::vector<bool> bezier) {
    Path& path = MakePath(10);
    Block& block = AddBlock(path);
    for (std::size_t i = 0; i < nodes.size(); ++i) AddNode(block, nodes[i], bezier[i]);
    path.CreatePath();
    return path.Positions();
  };
  const auto plain = route({false, true, false, false, false});
  EXPECT_EQ(route({true, true, false, false, false}), plain);  // first node
  EXPECT_EQ(route({false, true, false, false, true}), plain);  // last node
  EXPECT_EQ(route({false, true, true, false, false}), plain);  // the node that ends the curve
  EXPECT_NE(route({false, true, false, true, false}), plain);  // a real second curve
}

struct EqualPointsCase {
  int resolution;
  std::size_t copies;
  float ratio;
};
void PrintTo(const EqualPointsCase& c, std::ostream* os) { *os << "resolution " << c.resolution; }

class EqualPointsTest : public PathFixture, public ::testing::WithParamInterface<EqualPointsCase> {};

// Two nodes on one spot give `resolution` equal source points and a spacing of 0: every search
// ends at once, so n >= 3 points become n + 1 copies; 2 stay 2, and a single point is doubled.
TEST_P(EqualPointsTest, EqualPointsBecomeCopies) {
  const EqualPointsCase& c = GetParam();
  Path& path = MakePath(c.resolution);
  AddBlockOf(path, {{1, 2, 3}, {1, 2, 3}});
  path.CreatePath();
  ASSERT_EQ(path.Positions().size(), c.copies);
  EXPECT_EQ(path.Normals().size(), c.copies);
  for (const Vector3& p : path.Positions()) EXPECT_EQ(p, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(path.DistributionResolution(), c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, EqualPointsTest,
                         ::testing::Values(EqualPointsCase{1, 2, 2.0f}, EqualPointsCase{2, 2, 1.0f},
                                           EqualPointsCase{3, 4, 4.0f / 3.0f}, EqualPointsCase{5, 6, 1.2f}));

TEST_F(PathTest, TooFewNodesOrNoResolutionGiveNoPointsAndKeepTheRatio) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  path.CreatePath();
  ASSERT_FLOAT_EQ(path.DistributionResolution(), 1.0f);

  path.resolution = 0;
  path.CreatePath();
  EXPECT_TRUE(path.Positions().empty());
  EXPECT_TRUE(path.Normals().empty());

  path.resolution = 10;
  block.GetTransform().GetChild(1).GetGameObject().SetActive(false);
  path.CreatePath();
  EXPECT_TRUE(path.Positions().empty());
  EXPECT_FLOAT_EQ(path.DistributionResolution(), 1.0f);
}

class NodeLookupTest : public PathFixture {
 protected:
  void SetUp() override {
    path = &MakePath(10);
    Block& block = AddBlock(*path);
    for (int i = 0; i < 4; ++i) nodes.push_back(&AddNode(block, {0, 0, 10.0f * i}));
    path->CreatePath();
  }
  Path* path = nullptr;
  std::vector<NodeComplex*> nodes;
};

TEST_F(NodeLookupTest, ClosestNodeMovesAtMostOneForwardAndKeepsTheCurrentOnATie) {
  EXPECT_EQ(path->GetClosestNode({0, 0, 4}, nodes[0]), nodes[0]);
  EXPECT_EQ(path->GetClosestNode({0, 0, 5}, nodes[0]), nodes[0]);  // equal distances
  EXPECT_EQ(path->GetClosestNode({0, 0, 5.01f}, nodes[0]), nodes[1]);
  EXPECT_EQ(path->GetClosestNode({0, 0, 30}, nodes[0]), nodes[1]);  // one step only
  EXPECT_EQ(path->GetClosestNode({0, 0, 0}, nodes[2]), nodes[2]);   // never back
  EXPECT_EQ(path->GetClosestNode({0, 0, 0}, nodes[3]), nodes[3]);   // the last node stays
  NodeComplex& stray = AddNode(*path, {0, 0, 100});
  EXPECT_EQ(path->GetClosestNode({0, 0, 10}, &stray), &stray);
}

TEST_F(NodeLookupTest, NextNodeAndNodeOfARouteIndex) {
  EXPECT_EQ(path->GetNextNode(nodes[1]), nodes[2]);
  EXPECT_EQ(path->GetNextNode(nodes[3]), nullptr);
  EXPECT_EQ(path->GetNextNode(nullptr), nullptr);

  // 30 points, ratio 1: index / 10 rounded up.
  ASSERT_FLOAT_EQ(path->DistributionResolution(), 1.0f);
  EXPECT_EQ(path->GetNode(0), nodes[0]);
  EXPECT_EQ(path->GetNode(1), nodes[1]);
  EXPECT_EQ(path->GetNode(10), nodes[1]);
  EXPECT_EQ(path->GetNode(21), nodes[3]);
  EXPECT_EQ(path->GetNode(31), nullptr);
  EXPECT_EQ(path->GetNode(-11), nullptr);
}

TEST_F(PathTest, NodeOfARouteIndexIsNoneBeforeAnyGeneration) {
  Path& path = MakePath(10);
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  path.GetNodes();
  EXPECT_EQ(path.GetNode(0), nullptr);
  EXPECT_EQ(path.GetNode(5), nullptr);
}

TEST_F(PathTest, ConnectorArchesOverTheSeamBetweenTwoBlocks) {
  Path& path = MakePath(10);
  Block& first = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  Block& second = AddBlockOf(path, {{4, 2, 20}, {4, 2, 30}});
  first.GetTransform().GetChild(1).SetRotation(engine::rotation::Euler(0, 0, 0));
  second.GetTransform().GetChild(0).SetRotation(engine::rotation::Euler(0, 90, 0));
  path.GetNodes();

  path.GenerateConnectorNodes();

  ASSERT_EQ(path.CreatedNodes().size(), 1u);
  NodeComplex& connector = *path.CreatedNodes()[0];
  engine::Transform& transform = connector.GetTransform();
  EXPECT_EQ(connector.GetGameObject().Name(), "Node [Procedural]");
  EXPECT_TRUE(connector.isBezier);
  EXPECT_FALSE(connector.isTrigger);
  EXPECT_EQ(transform.Parent(), &first.GetTransform());
  EXPECT_EQ(transform.GetSiblingIndex(), first.GetTransform().ChildCount() - 1);
  ExpectNear(transform.Position(), {2, 5, 15});
  ExpectNear(transform.Forward(), engine::rotation::Euler(0, 45, 0) * engine::axis::Forward);

  // The route takes it in at the next collection, between the two blocks.
  path.CreatePath();
  ASSERT_EQ(path.Nodes().size(), 5u);
  EXPECT_EQ(path.Nodes()[2].Get(), &connector);
  float top = 0.0f;
  for (const Vector3& p : path.Positions()) top = std::max(top, p.y);
  EXPECT_GT(top, 4.5f);

  // Again: the earlier connector is destroyed first, even though the route still lists it.
  const engine::Ref<NodeComplex> earlier(connector);
  path.GenerateConnectorNodes();
  ASSERT_EQ(path.CreatedNodes().size(), 1u);
  EXPECT_FALSE(earlier);
  ExpectNear(path.CreatedNodes()[0]->GetTransform().Position(), {2, 5, 15});
  EXPECT_EQ(first.GetTransform().ChildCount(), 3);

  path.ClearCreatedNodes();
  EXPECT_TRUE(path.CreatedNodes().empty());
  EXPECT_EQ(first.GetTransform().ChildCount(), 2);
}

TEST_F(PathTest, DistributingPointsWithoutTheirNormalsIsRefused) {
  Path& path = MakePath(10);
  EXPECT_THROW(path.DistributeEvenly({{0, 0, 0}, {0, 0, 1}}), std::invalid_argument);
}

}  // namespace
}  // namespace pathtest
