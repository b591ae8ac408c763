// Failing: the obstacle sensor in the physics step, the ragdoll that takes over, the walk that stops.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/obstacles/PlayerObstacleSensor.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/support/PlayScene.h"
#include "runner/path/Block.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "runner/resources/ResourceDrop.h"

namespace {

using Farebolt::PlayerObstacleSensor;
using Qorvex::PlayerRagdoll;

// The constructor lays down what each test shares, while the player and the obstacle are built by
// the test itself, because the knocked clip and the obstacle's tag differ. BuildPlayer has to run
// before any of the pointers below is used.
class FailTest : public ::testing::Test {
 protected:
  FailTest() {
    engine::GameObject& floor = s.Dormant("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    // One unit thick and centred at y = -0.5, so its top is exactly y = 0, the height the path
    // runs at and the surface the ragdoll lands on.
    floor.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    s.Live(floor);
    engine::GameObject& train = s.Dormant("Train");
    train.AddComponent<Farebolt::End::CompartmentSpawner>();
    s.Live(train);
  }

  // The character at the origin walking along +z: its solid capsule on a kinematic body, the
  // sensor, the mover, and a model of two parts (trigger colliders on kinematic bodies, joined).
  void BuildPlayer(engine::anim::ClipPtr knocked = nullptr) {
    // Path, block and nodes are put together while dormant and go live once, through the root, so
    // the path starts with its nodes already in place.
    engine::GameObject& pathObject = s.Dormant("Path");
    auto& path = pathObject.AddComponent<Qorvex::PathCreator::Path>();
    engine::GameObject& block = s.Dormant("Block", &pathObject.GetTransform());
    block.AddComponent<Qorvex::PathCreator::Block>();
    for (float z : {0.0f, 100.0f}) {
      engine::GameObject& n = s.Dormant("Node", &block.GetTransform());
      n.GetTransform().SetLocalPosition({0, 0, z});
      n.AddComponent<Qorvex::PathCreator::NodeComplex>();
    }
    s.Live(pathObject);

    engine::GameObject& player = s.Dormant("Player");
    follower = &player.AddComponent<Qorvex::PathCreator::ComplexPathFollower>();
    // The links run mover to follower to path; they are set before the player goes live.
    follower->path.Reset(&path);
    mover = &player.AddComponent<Farebolt::PlayerMover>();
    mover->follower.Reset(follower);
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    body = &player.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    sensor = &player.AddComponent<PlayerObstacleSensor>();
    parentCollider = &capsule;

    engine::GameObject& model = s.Dormant("Model", &player.GetTransform());
    model.AddComponent<engine::anim::AnimationPlayer>();
    animation = &model.AddComponent<Farebolt::Player::PlayerAnimation>();
    // Without an argument this clip is null, and the ragdoll then takes over on the hit itself;
    // with one, the stagger comes first.
    animation->knocked.clip = std::move(knocked);
    animation->knocked.fadeDuration = 0.05f;
    ragdoll = &model.AddComponent<PlayerRagdoll>();
    engine::GameObject& hips = s.Dormant("Hips", &model.GetTransform());
    hips.GetTransform().SetLocalPosition({0, 1.0f, 0});
    hips.AddComponent<engine::BoxCollider>().size = {0.4f, 0.3f, 0.3f};
    hipsBody = &hips.AddComponent<engine::Rigidbody>();
    engine::GameObject& leg = s.Dormant("Leg", &hips.GetTransform());
    leg.GetTransform().SetLocalPosition({0, -0.5f, 0});
    auto& legCollider = leg.AddComponent<engine::CapsuleCollider>();
    legCollider.radius = 0.1f;
    legCollider.height = 0.6f;
    legBody = &leg.AddComponent<engine::Rigidbody>();
    leg.AddComponent<engine::CharacterJoint>().connectedBody.Reset(hipsBody);
    // The parts start as triggers on kinematic bodies, the state the fail has to reverse. Tests
    // compare against this start, so it must be set before the player goes live.
    for (engine::Collider* c :
         std::initializer_list<engine::Collider*>{hips.GetComponent<engine::Collider>(), &legCollider})
      c->isTrigger = true;
    hipsBody->isKinematic = legBody->isKinematic = true;
    s.Live(player);
  }

  // With the default position the box spans z 1.25 to 1.75 and y 0 to 2. The capsule's front
  // starts at z = 0.3, so the player walks about 0.95 before touching it.
  engine::GameObject& Obstacle(const char* tag, bool withDrop, engine::Vector3 at = {0, 1, 1.5f}) {
    engine::GameObject& o = s.Dormant("Obstacle");
    o.SetTag(tag);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().size = {2, 2, 0.5f};
    if (withDrop) {
      auto& drop = o.AddComponent<Qorvex::Runner::ResourceDrop>();
      // Counts in the fixture, so a test can tell a drop satisfied once from one satisfied at
      // every step of contact.
      drop.onSatisfied.Add([this] { ++satisfied; });
    }
    return s.Live(o);
  }

  // The scene owns the objects; the raw pointers below only borrow from it and stay null until
  // BuildPlayer fills them.
  test::PlayScene s;
  Qorvex::PathCreator::ComplexPathFollower* follower = nullptr;
  Farebolt::PlayerMover* mover = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Collider* parentCollider = nullptr;
  PlayerObstacleSensor* sensor = nullptr;
  PlayerRagdoll* ragdoll = nullptr;
  Farebolt::Player::PlayerAnimation* animation = nullptr;
  engine::Rigidbody* hipsBody = nullptr;
  engine::Rigidbody* legBody = nullptr;
  int satisfied = 0;
};

// One kind of body to walk into, with the number of fail signals and satisfied drops expected; the
// name becomes the test's suffix.
struct TouchCase {
  const char* name;
  const char* tag;
  bool withDrop;
  int fails;
  int satisfied;
};

class TouchTest : public FailTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, WalkingIntoABodyFailsOnceOnlyWhenItIsAnObstacle) {
  const TouchCase& c = GetParam();
  BuildPlayer();
  Obstacle(c.tag, c.withDrop);
  s.Hold();
  s.t.Seconds(2.0f);  // into it and pressing against it for many steps
  // The contact lasts for many steps, so an expected 1 also proves that the fail is not sent again
  // while the player stays against the box.
  EXPECT_EQ(s.Count("LevelFailSignal"), c.fails);
  EXPECT_EQ(satisfied, c.satisfied);
  EXPECT_EQ(ragdoll->IsDead(), c.fails == 1);
}

// The first two rows differ only in the drop: the fail does not depend on it. The third has a drop
// but no obstacle tag and expects neither effect. In the last, "Trigger" is only the tag; the
// collider itself is set up as in the other rows.
INSTANTIATE_TEST_SUITE_P(Bodies, TouchTest,
                         ::testing::Values(TouchCase{"ObstacleWithDrop", "Obstacle", true, 1, 1},
                                           TouchCase{"ObstacleWithoutDrop", "Obstacle", false, 1, 0},
                                           TouchCase{"Untagged", "Untagged", true, 0, 0},
                                           TouchCase{"Trigger", "Trigger", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailTest, TheFailStopsTheWalkAndTheRagdollFallsUnderGravity) {
  BuildPlayer();
  Obstacle("Obstacle", false);
  s.Hold();
  // Stops as soon as the signal is counted, so the checks below see the takeover itself, before
  // the parts have had time to fall.
  ASSERT_TRUE(s.t.Until([&] { return s.Count("LevelFailSignal") == 1; }, 120));
  EXPECT_FALSE(follower->Follow());
  EXPECT_FALSE(sensor->_canSense);
  // The parts took over: solid, dynamic; the parent's collider is off, its body kinematic, the
  // animator stopped.
  EXPECT_FALSE(hipsBody->isKinematic);
  EXPECT_FALSE(legBody->isKinematic);
  EXPECT_FALSE(hipsBody->GetGameObject().GetComponent<engine::Collider>()->isTrigger);
  EXPECT_FALSE(parentCollider->Enabled());
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(ragdoll->animator.Get()->Enabled());
  // Taken at the moment of the hit, as the reference for the fall. The hips start near y = 1 and
  // their box is 0.3 high, so a drop of 0.3 is well within the room above the floor.
  const engine::Vector3 hipsAt = hipsBody->GetTransform().Position();
  const float z = mover->GetTransform().Position().z;
  s.t.Seconds(1.5f);
  EXPECT_LT(hipsBody->GetTransform().Position().y, hipsAt.y - 0.3f);  // fell
  EXPECT_LT(hipsBody->GetTransform().Position().z, hipsAt.z);         // thrown backwards
  // The player's own transform must stay put while the parts fall away from it: the walk has ended
  // and its body is still kinematic.
  EXPECT_FLOAT_EQ(mover->GetTransform().Position().z, z);
  EXPECT_EQ(s.Count("LevelFailSignal"), 1);
}

// With a knocked clip the hit first staggers the character back (the clip, on the animated parts),
// and only when the clip is over does the ragdoll take the body and fall.
TEST_F(FailTest, AKnockedClipPlaysOnTheHitThenTheRagdollFalls) {
  constexpr float kKnock = 0.4f;
  engine::anim::TransformCurve hips;
  // Names the child that BuildPlayer creates under the model; the two must stay the same for the
  // curve to move the hips.
  hips.path = "Hips";
  hips.position = {{0.0f, {0, 1.0f, 0}}, {kKnock, {0, 0.9f, -0.3f}}};
  auto clip = std::make_shared<engine::anim::AnimationClip>("Knocked", kKnock, false,
                                                            std::vector<engine::anim::TransformCurve>{hips});
  // The test keeps its own pointer to the clip, since the state is looked up by that address
  // further down.
  BuildPlayer(clip);
  Obstacle("Obstacle", false);
  s.Hold();
  ASSERT_TRUE(s.t.Until([&] { return s.Count("LevelFailSignal") == 1; }, 120));
  auto* player = ragdoll->GetGameObject().GetComponent<engine::anim::AnimationPlayer>();
  ASSERT_NE(player->Current(), nullptr);
  EXPECT_EQ(player->Current(), player->FindState(clip.get()));
  EXPECT_TRUE(animation->IsKnocked());
  EXPECT_FALSE(ragdoll->IsDead()) << "the stagger comes before the fall";
  animation->Idle();  // what the walk may still ask for does not cut the reaction short
  EXPECT_EQ(player->Current(), player->FindState(clip.get()));

  // 0.3 s into a 0.4 s clip: on a straight line between the keys the hips would be at z = -0.225,
  // so the -0.1 limit leaves room for the short fade.
  s.t.Seconds(kKnock * 0.75f);
  EXPECT_FALSE(ragdoll->IsDead());
  EXPECT_TRUE(hipsBody->isKinematic);
  EXPECT_LT(hipsBody->GetTransform().LocalPosition().z, -0.1f) << "the clip moves the hips back";
  // Another 0.2 s brings the total to 0.5 s, 0.1 s past the clip's end, so the handover must have
  // happened.
  s.t.Seconds(kKnock * 0.5f);
  EXPECT_TRUE(ragdoll->IsDead());
  EXPECT_FALSE(hipsBody->isKinematic);
  const float y = hipsBody->GetTransform().Position().y;
  s.t.Seconds(1.0f);
  EXPECT_LT(hipsBody->GetTransform().Position().y, y - 0.3f);  // fell
  EXPECT_EQ(s.Count("LevelFailSignal"), 1);
}

TEST_F(FailTest, SetDeadTwiceChangesNothingTheSecondTimeAndForceBeforeDeathDoesNothing) {
  BuildPlayer();
  s.t.Frames(2);
  const engine::Vector3 legAt = legBody->GetTransform().Position();
  // The parts are still kinematic and nothing is held, so the player is not walking and a moved
  // leg could only come from this force.
  ragdoll->AddForce({0, 0, -50});
  s.t.Frames(10);
  EXPECT_NEAR(glm::length(legBody->GetTransform().Position() - legAt), 0.0f, 1e-4f);
  ragdoll->SetDead();
  // The first SetDead switched this collider off. Turning it on again leaves a mark: a second call
  // that repeated the work would switch it off once more.
  parentCollider->SetEnabled(true);  // whatever happens later is not undone by a second call
  ragdoll->SetDead();
  EXPECT_TRUE(parentCollider->Enabled());
  EXPECT_TRUE(ragdoll->IsDead());
}

TEST_F(FailTest, GetReferencesFindsTheAnimatorAndTheParts) {
  BuildPlayer();
  // Emptied first, so that the counts below can only come from the call under test.
  ragdoll->colliders.clear();
  ragdoll->rigidbodies.clear();
  ragdoll->GetReferences();
  // The hips and the leg only. The player's capsule and body sit above the model and are not
  // counted as parts; the capsule goes to the parent's list instead.
  EXPECT_EQ(ragdoll->colliders.size(), 2u);
  EXPECT_EQ(ragdoll->rigidbodies.size(), 2u);
  EXPECT_NE(ragdoll->animator.Get(), nullptr);
  // This list was not cleared, so a single entry also shows that the call does not add the capsule
  // a second time.
  ASSERT_EQ(ragdoll->_parentColliders.size(), 1u);
  EXPECT_EQ(ragdoll->_parentColliders[0].Get(), parentCollider);
}

}  // namespace
