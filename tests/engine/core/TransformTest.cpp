/*
 * Checks how transforms combine position, rotation and scale through a parent chain, how
 * re-parenting and sibling order behave, and how Euler angles turn into quaternions and back. The
 * hierarchy tests build their transforms in the fixture's world, while the Euler cases are a table
 * run through plain rotation functions. Vectors are compared component by component within a
 * tolerance, since the results carry float rounding.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
namespace rotation = engine::rotation;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  test::TestWorld t;
  engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
    return t.Create(name, parent).GetTransform();
  }
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParentChain) {
  engine::Transform& parent = Make("p");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(rotation::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  engine::Transform& child = Make("c", &parent);
  child.SetLocalPosition({0, 0, 1});
  // Yaw 90 turns local +z towards world +x; scale 2 doubles the offset.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  parent.SetPosition({0, 5, 0});
  ExpectNear(child.Position(), {2, 5, 0});  // a moved parent moves the cached child
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  engine::Transform& parent = Make("p");
  parent.SetPosition({0, 0, 5});
  parent.SetRotation(rotation::Euler(0, 180, 0));
  engine::Transform& a = Make("a");
  a.SetPosition({1, 2, 3});
  a.SetParent(&parent);
  ExpectNear(a.Position(), {1, 2, 3});
  // The world offset from the parent is (1, 2, -2); undoing the half turn about y flips x and z,
  // which gives (-1, 2, 2).
  ExpectNear(a.LocalPosition(), {-1, 2, 2});
  engine::Transform& b = Make("b");
  b.SetPosition({1, 2, 3});
  b.SetParent(&parent, /*keepWorldPose=*/false);
  ExpectNear(b.LocalPosition(), {1, 2, 3});
  // Here the local values are kept and read in the parent's space: the half turn makes (1, 2, 3)
  // into (-1, 2, -3), and the parent's z of 5 lifts that to (-1, 2, 2).
  ExpectNear(b.Position(), {-1, 2, 2});
  // Detaching with the default argument keeps the world pose again, and the object ends up in the
  // active scene.
  b.SetParent(nullptr);
  ExpectNear(b.Position(), {-1, 2, 2});
  EXPECT_EQ(b.GetGameObject().GetScene(), t.World().ActiveScene());
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  engine::Transform& parent = Make("p");
  engine::Transform& a = Make("a", &parent);
  engine::Transform& b = Make("b", &parent);
  engine::Transform& c = Make("c", &parent);
  // The order goes from a, b, c to c, a, b, and then to c, b, a once a moves last, so index 1
  // belongs first to a and then to b.
  c.SetAsFirstSibling();
  EXPECT_EQ(&parent.GetChild(0), &c);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  a.SetAsLastSibling();
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("a"), &a);
  EXPECT_EQ(parent.Find("missing"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  engine::Transform& parent = Make("p");
  parent.GetGameObject().SetActive(false);
  engine::Transform& child = Make("c");
  child.SetParent(&parent);
  EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(parent.IsChildOf(child));
  parent.SetParent(&child);  // a cycle is refused
  EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  engine::Transform& a = Make("a");
  a.SetPosition({0, 0, 0});
  a.LookAt(Vector3{-3, 0, 0});
  ExpectNear(a.Forward(), {-1, 0, 0});
  ExpectNear(a.Up(), {0, 1, 0});
}

struct EulerCase {
  Vector3 degrees;
  Vector3 forward;  // where local +z ends up
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliedZThenXThenYAndReadBackIn0To360) {
  const EulerCase& c = GetParam();
  const engine::Quaternion q = rotation::Euler(c.degrees);
  ExpectNear(q * engine::axis::Forward, c.forward);
  // The angles read back need not equal the input, since -90 has to return as a value from 0 up to
  // 360, so the rotations are compared instead of the numbers.
  const engine::Quaternion back = rotation::Euler(rotation::EulerAngles(q));
  EXPECT_LT(rotation::Angle(q, back), 0.01f);
  const Vector3 e = rotation::EulerAngles(q);
  for (float v : {e.x, e.y, e.z}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 360.0f);
  }
}

// The 30, 45, 60 case shows the order: z leaves forward alone, x tips it to (0, -0.5, 0.866), and
// y spreads the 0.866 over x and z as 0.612 each. With x at 90, forward points straight down
// whatever y is.
INSTANTIATE_TEST_SUITE_P(Cases, EulerTest,
                         ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}},
                                           EulerCase{{0, -90, 0}, {-1, 0, 0}},
                                           EulerCase{{90, 0, 0}, {0, -1, 0}},
                                           EulerCase{{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
                                           EulerCase{{0, 0, 45}, {0, 0, 1}},
                                           EulerCase{{30, 45, 60}, {0.6123724f, -0.5f, 0.6123724f}},
                                           EulerCase{{90, 30, 0}, {0, -1, 0}}));

}  // namespace
