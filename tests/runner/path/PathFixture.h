#pragma once
// PathFixture: a TestWorld with helpers to lay out a Path, its Blocks and their nodes in code.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "runner/path/Block.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "support/TestWorld.h"

namespace pathtest {

using engine::Vector3;
using Qorvex::PathCreator::Block;
using Qorvex::PathCreator::NodeBase;
using Qorvex::PathCreator::NodeComplex;
using Qorvex::PathCreator::Path;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class PathFixture : public ::testing::Test {
 protected:
  explicit PathFixture(float frameDt = 1.0f / 60.0f) : t(frameDt) {}

  Path& MakePath(int resolution = 10) {
    Path& path = t.Create("Path").AddComponent<Path>();
    path.resolution = resolution;
    return path;
  }
  Block& AddBlock(engine::Component& parent, const char* name = "Block") {
    return t.Create(name, &parent.GetTransform()).AddComponent<Block>();
  }
  NodeComplex& AddNode(engine::Component& parent, Vector3 position, bool isBezier = false) {
    engine::GameObject& object = t.Create("Node", &parent.GetTransform());
    object.GetTransform().SetPosition(position);
    NodeComplex& node = object.AddComponent<NodeComplex>();
    node.isBezier = isBezier;
    return node;
  }
  // One block of nodes at the given positions (the flags mark Bezier nodes).
  Block& AddBlockOf(Path& path, std::initializer_list<Vector3> positions,
                    std::initializer_list<bool> bezier = {}) {
    Block& block = AddBlock(path);
    auto flag = bezier.begin();
    for (const Vector3& p : positions) {
      const bool isBezier = flag != bezier.end() && *flag;
      if (flag != bezier.end()) ++flag;
      AddNode(block, p, isBezier);
    }
    return block;
  }
  // The number of points before the even spacing, from the counts after it.
  static float SourcePointCount(const Path& path) {
    return static_cast<float>(path.Positions().size()) / path.DistributionResolution();
  }

  test::TestWorld t;
};

}  // namespace pathtest
