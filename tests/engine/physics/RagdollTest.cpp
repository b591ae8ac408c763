/*
 * Builds a jointed body from a table of parts, switches it from animated to simulated and checks
 * that it falls, holds together and comes to rest. Build creates the objects, colliders, bodies
 * and joints in table order; Kill then hands the parts to physics and throws them; JointGap
 * measures how far a joint has been pulled apart. A second test repeats the same fall in fresh
 * worlds and expects identical positions. The last one follows a single joint while its connected
 * body is disabled, enabled and destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"

namespace {

using engine::Vector3;
using physics_test::PhysicsScene;

// The box flag picks which shape fields count: boxSize for a box, or radius, height and direction
// for a capsule. The others are left at zero.
struct PartDef {
  const char* name;
  // A parent must stand earlier in the table than its children, because Build looks it up among
  // the parts it has already made.
  int parent;  // index into the table, -1 for the pelvis
  Vector3 at;  // world position, standing
  bool box;
  Vector3 boxSize;
  float radius, height;
  // Capsule axis: 0 runs along x, as for the arms, and 1 along y, as for the legs.
  int direction;
  float mass;
  // For example, ShinL is centred at y = 2.2 and its anchor is 0.225 higher, at 2.425. That is
  // also the lower end of ThighL, 2.65 - 0.225.
  Vector3 anchor;  // joint anchor in the part's own space, towards its parent
  Vector3 axis;    // twist axis: along the limb
};

// A 10-part body: pelvis, chest, two arms and two legs of two parts each.
const PartDef kParts[] = {
    {"Pelvis", -1, {0.0f, 3.0f, 0.0f}, true, {0.4f, 0.2f, 0.25f}, 0, 0, 0, 5.0f, {}, {}},
    {"Chest",
     0,
     {0.0f, 3.35f, 0.0f},
     true,
     {0.4f, 0.45f, 0.25f},
     0,
     0,
     0,
     8.0f,
     {0.0f, -0.225f, 0.0f},
     {0, 1, 0}},
    {"ThighL", 0, {-0.12f, 2.65f, 0.0f}, false, {}, 0.08f, 0.45f, 1, 4.0f, {0.0f, 0.225f, 0.0f}, {0, 1, 0}},
    {"ShinL", 2, {-0.12f, 2.2f, 0.0f}, false, {}, 0.07f, 0.45f, 1, 3.0f, {0.0f, 0.225f, 0.0f}, {0, 1, 0}},
    {"ThighR", 0, {0.12f, 2.65f, 0.0f}, false, {}, 0.08f, 0.45f, 1, 4.0f, {0.0f, 0.225f, 0.0f}, {0, 1, 0}},
    {"ShinR", 4, {0.12f, 2.2f, 0.0f}, false, {}, 0.07f, 0.45f, 1, 3.0f, {0.0f, 0.225f, 0.0f}, {0, 1, 0}},
    {"ArmL", 1, {-0.38f, 3.5f, 0.0f}, false, {}, 0.06f, 0.3f, 0, 2.0f, {0.15f, 0.0f, 0.0f}, {1, 0, 0}},
    {"ForearmL", 6, {-0.68f, 3.5f, 0.0f}, false, {}, 0.05f, 0.3f, 0, 1.5f, {0.15f, 0.0f, 0.0f}, {1, 0, 0}},
    {"ArmR", 1, {0.38f, 3.5f, 0.0f}, false, {}, 0.06f, 0.3f, 0, 2.0f, {-0.15f, 0.0f, 0.0f}, {1, 0, 0}},
    {"ForearmR", 8, {0.68f, 3.5f, 0.0f}, false, {}, 0.05f, 0.3f, 0, 1.5f, {-0.15f, 0.0f, 0.0f}, {1, 0, 0}},
};
constexpr int kPartCount = static_cast<int>(std::size(kParts));

// The vectors run in parallel and share the index of kParts. The pointers belong to the scene's
// world, so a Ragdoll must not outlive its scene.
struct Ragdoll {
  std::vector<engine::GameObject*> parts;
  std::vector<engine::Collider*> colliders;
  std::vector<engine::Rigidbody*> bodies;
  std::vector<Vector3> anchorInParent;  // each joint's anchor in its connected part's space

  // Alive: body parts are triggers on kinematic bodies, as an animated character carries them.
  static Ragdoll Build(PhysicsScene& s) {
    Ragdoll r;
    for (const PartDef& p : kParts) {
      engine::Transform* parent =
          p.parent < 0 ? nullptr : &r.parts[static_cast<std::size_t>(p.parent)]->GetTransform();
      engine::GameObject& go = s.Object(p.name, p.at, parent);
      engine::Collider* c = nullptr;
      if (p.box) {
        c = &s.Box(go, p.boxSize, true);
      } else {
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.radius = p.radius;
        capsule.height = p.height;
        capsule.direction = p.direction;
        capsule.isTrigger = true;
        c = &capsule;
      }
      engine::Rigidbody& body = s.Body(go, true, p.mass);
      body.drag = 0.3f;
      body.angularDrag = 0.3f;
      r.parts.push_back(&go);
      r.colliders.push_back(c);
      r.bodies.push_back(&body);
      // Every part gets an entry, the pelvis included, so that the indexes stay aligned; parts
      // with a joint overwrite it below.
      r.anchorInParent.emplace_back(0.0f);
      if (p.parent < 0) continue;
      auto& joint = go.AddComponent<engine::CharacterJoint>();
      joint.connectedBody = r.bodies[static_cast<std::size_t>(p.parent)];
      joint.anchor = p.anchor;
      joint.axis = p.axis;
      // The swing axis must not run along the twist axis, so upright parts use x and the sideways
      // arms use y.
      joint.swingAxis = p.axis.y != 0.0f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
      joint.lowTwistLimit = -20.0f;
      joint.highTwistLimit = 20.0f;
      joint.swing1Limit = 30.0f;
      joint.swing2Limit = 30.0f;
      // Turns the part's anchor into world space and then into its parent's space while the pose
      // is still undisturbed. For ShinL that gives (0, -0.225, 0) in the thigh, the point JointGap
      // later compares against.
      r.anchorInParent.back() =
          r.parts[static_cast<std::size_t>(p.parent)]->GetTransform().InverseTransformPoint(
              go.GetTransform().TransformPoint(p.anchor));
    }
    return r;
  }

  // Physics takes over, then the whole body is thrown backwards.
  void Kill(const Vector3& impulse) {
    // The order matters: a kinematic body ignores impulses, so all bodies turn dynamic before the
    // first push. Each part gets the same impulse, so light parts gain more speed: 10 gives the 5
    // kg pelvis 2 m/s but a 1.5 kg forearm about 6.7 m/s.
    for (auto* c : colliders) c->isTrigger = false;
    for (auto* b : bodies) b->isKinematic = false;
    for (auto* b : bodies) b->AddForce(impulse, engine::ForceMode::Impulse);
  }

  // Distance between the two world positions of one joint's anchor; 0 means the joint is closed.
  // Not for the pelvis, whose parent of -1 would index outside the vectors.
  float JointGap(int i) const {
    const PartDef& p = kParts[i];
    const Vector3 own = parts[static_cast<std::size_t>(i)]->GetTransform().TransformPoint(p.anchor);
    const Vector3 other = parts[static_cast<std::size_t>(p.parent)]->GetTransform().TransformPoint(
        anchorInParent[static_cast<std::size_t>(i)]);
    return glm::length(own - other);
  }
};

class RagdollTest : public ::testing::Test, protected PhysicsScene {
 protected:
  void Ground() {
    auto& ground = Object("Ground", {0.0f, -0.5f, 0.0f});
    Box(ground, {40.0f, 1.0f, 40.0f});
  }
};

TEST_F(RagdollTest, ThrownRagdollFallsAndComesToRestOnTheGroundInOnePiece) {
  Ground();
  Ragdoll r = Ragdoll::Build(*this);
  t.Frames(5);
  EXPECT_FLOAT_EQ(r.parts[0]->GetTransform().Position().y, 3.0f) << "kinematic while alive";
  r.Kill({0.0f, 0.0f, -10.0f});
  // Read before any step has run: 10 / 5 puts the pelvis at about -2 m/s along z.
  EXPECT_LT(r.bodies[0]->Velocity().z, -1.0f) << "the impulse lands on the now dynamic body";

  // The peak over all frames is kept, because a joint that blows up for a moment could be calm
  // again by the end. A free fall from 3.5 m reaches about 8.3 m/s, so 15 leaves room for the
  // throw.
  float fastest = 0.0f;
  for (int frame = 0; frame < 250; ++frame) {  // 5 s
    t.Frame();
    for (auto* b : r.bodies) fastest = std::max(fastest, glm::length(b->Velocity()));
  }
  EXPECT_LT(fastest, 15.0f) << "no explosion";
  for (int i = 0; i < kPartCount; ++i) {
    SCOPED_TRACE(kParts[i].name);
    const Vector3 p = r.parts[static_cast<std::size_t>(i)]->GetTransform().Position();
    EXPECT_GT(p.y, 0.0f) << "above the ground";
    EXPECT_LT(p.y, 0.6f) << "lying down";
    EXPECT_LT(std::abs(p.x) + std::abs(p.z), 6.0f);
    EXPECT_LT(glm::length(r.bodies[static_cast<std::size_t>(i)]->Velocity()), 0.3f) << "at rest";
    EXPECT_LT(glm::length(r.bodies[static_cast<std::size_t>(i)]->AngularVelocity()), 1.0f) << "at rest";
    if (kParts[i].parent >= 0) {
      EXPECT_LT(r.JointGap(i), 0.05f) << "joint holds";
    }
  }
}

TEST_F(RagdollTest, SameSceneGivesTheSamePosesOnEveryRun) {
  // Each run builds its own world and lets it go on return, so only copied positions leave the
  // lambda. They are compared exactly, so even a tiny difference in solving order would show.
  auto run = [] {
    PhysicsScene s;
    auto& ground = s.Object("Ground", {0.0f, -0.5f, 0.0f});
    s.Box(ground, {40.0f, 1.0f, 40.0f});
    Ragdoll r = Ragdoll::Build(s);
    s.t.Frame();
    r.Kill({1.0f, 0.0f, -10.0f});
    s.t.Frames(100);
    std::vector<Vector3> poses;
    for (auto* p : r.parts) poses.push_back(p->GetTransform().Position());
    return poses;
  };
  EXPECT_EQ(run(), run());
}

// A joint whose connected body is not live (disabled) waits for it, builds when it comes, and lets
// it be destroyed without keeping a pointer to it.
TEST_F(RagdollTest, AJointWaitsForItsConnectedBodyAndSurvivesItsDestruction) {
  auto& limb = Object("Limb", {0.0f, 2.0f, 0.0f});
  Box(limb, {0.2f, 0.2f, 0.2f});
  Body(limb, false);
  auto& other = Object("Other", {0.0f, 2.5f, 0.0f});
  Box(other, {0.2f, 0.2f, 0.2f});
  engine::Rigidbody& otherBody = Body(other, true);
  // Disabled before the first frame, so the joint never gets to see a live body before the check
  // below.
  otherBody.SetEnabled(false);
  auto& joint = limb.AddComponent<engine::CharacterJoint>();
  joint.connectedBody = &otherBody;
  t.Frames(2);
  EXPECT_FALSE(joint.IsBuilt()) << "not bound to the world in place of its body";

  otherBody.SetEnabled(true);
  t.Frames(2);
  EXPECT_TRUE(joint.IsBuilt());
  otherBody.SetEnabled(false);
  t.Frames(2);
  EXPECT_FALSE(joint.IsBuilt());

  // From here on other and otherBody refer to destroyed objects, while the joint was still set to
  // that body. The frames that follow show it can be stepped in this state.
  World().DestroyImmediate(other);
  t.Frames(3);
  EXPECT_FALSE(joint.IsBuilt()) << "the connected body is gone: the joint waits for a new one";
  // An explicit null means something else than a lost body: it asks for a joint to the world,
  // which can be built without waiting.
  joint.connectedBody = nullptr;
  t.Frames(1);
  EXPECT_TRUE(joint.IsBuilt()) << "to the world";
}

}  // namespace
