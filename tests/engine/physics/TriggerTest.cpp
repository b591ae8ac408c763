/*
 * Runs small scenes of zones and a moving or still sensor through whole frames and compares what
 * the recorders collected with exact expected callbacks. Between them the tests pin the life of a
 * touching pair: it enters on overlap, leaves when the shapes move apart, and ends without a leave
 * when a collider is disabled, deactivated or destroyed. They also cover which pairs report at
 * all, and which objects hear of it. Recorders are attached before the frames that matter, and
 * positions are sampled inside the callbacks, because afterwards the sensor has already moved on.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::Vector3;
using physics_test::PhysicsScene;
using physics_test::Recorder;
using Calls = std::vector<std::string>;

// Moves its object along +x by `speed` every fixed step (before that step's physics).
class Mover : public engine::Behaviour {
 public:
  float speed = 0.1f;
  void FixedUpdate() override { GetTransform().Translate({speed, 0.0f, 0.0f}, true); }
};

// The scene base supplies the world `t` and the building helpers, so each test starts from an
// empty scene of its own and sets up just the objects it needs.
class TriggerTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(TriggerTest, SensorMovingThroughStaticZonesEntersAndLeavesInOrder) {
  // Zones A and B overlap exactly (entered and left in the same steps); C lies further on.
  auto& a = Object("A", {2.0f, 0.0f, 0.0f});
  auto& b = Object("B", {2.0f, 0.0f, 0.0f});
  auto& c = Object("C", {5.0f, 0.0f, 0.0f});
  // The last argument makes the box a trigger. The zones get no body, so the kinematic body on the
  // sensor is what lets these pairs report.
  for (auto* zone : {&a, &b, &c}) Box(*zone, Vector3(1.0f), true);
  Recorder& zoneA = Record(a);
  auto& sensor = Object("Sensor", {0.0f, 0.0f, 0.0f});
  Body(sensor, true);
  Sphere(sensor, 0.25f, true);
  sensor.AddComponent<Mover>();
  Recorder& seen = Record(sensor);

  std::vector<float> enterX, exitX;
  // The callback name arrives here without the other object's name. Whatever is not an enter lands
  // in `exitX`, which is sound because the exact list checked below admits nothing but enters and
  // exits.
  seen.onCall = [&](const std::string& call) {
    (call == "TriggerEnter" ? enterX : exitX).push_back(sensor.GetTransform().Position().x);
  };
  t.Frames(80);  // to x = 8

  EXPECT_EQ(seen.Calls(), (Calls{"TriggerEnter:A", "TriggerEnter:B", "TriggerExit:A", "TriggerExit:B",
                                 "TriggerEnter:C", "TriggerExit:C"}));
  EXPECT_EQ(zoneA.Calls(), (Calls{"TriggerEnter:Sensor", "TriggerExit:Sensor"}));
  // The sphere (r 0.25) touches a unit box at |x - centre| < 0.75; steps are 0.1 long.
  ASSERT_EQ(enterX.size(), 3u);
  // These sizes are asserted rather than expected, since the loops below index the vectors and
  // would read past the end if an event were missing.
  ASSERT_EQ(exitX.size(), 3u);
  // At x = 1.2 the distance to the centre 2 is 0.8, still apart; at 1.3 it is 0.7, so the enter
  // belongs to 1.3. Likewise 2.7 still touches and 2.8 does not. The tolerance is just over half a
  // step: it absorbs the rounding of repeated additions but rejects an event that comes one step
  // early or late.
  for (float x : {enterX[0], enterX[1]}) EXPECT_NEAR(x, 1.3f, 0.051f);
  for (float x : {exitX[0], exitX[1]}) EXPECT_NEAR(x, 2.8f, 0.051f);
  EXPECT_NEAR(enterX[2], 4.3f, 0.051f);
  EXPECT_NEAR(exitX[2], 5.8f, 0.051f);
}

// Swaps which of its object's two colliders is enabled every fixed step.
class Alternate : public engine::Behaviour {
 public:
  // Both pointers must be set before the first fixed step, which dereferences them unchecked.
  engine::Collider* first = nullptr;
  engine::Collider* second = nullptr;
  void FixedUpdate() override {
    first->SetEnabled(!first->Enabled());
    // Reads the state of `first` after the line above has flipped it, so the two end up opposite:
    // if `first` was on, it is now off and `second` goes on. Swapping the two lines would change
    // the result.
    second->SetEnabled(!first->Enabled());
  }
};

TEST_F(TriggerTest, SensorLeavesOnTimeWhileOtherPairsEndEveryStep) {
  // Elsewhere a pair ends every step (one of two triggers in a far zone is switched off), which
  // frees Bullet's record of it; the moving sensor's own pair must still start each step afresh.
  auto& far = Object("Far", {0.0f, 0.0f, 20.0f});
  // Twenty units away along z, so nothing here can touch the sensor that moves along x at z = 0.
  Box(far, Vector3(2.0f), true);
  auto& other = Object("Other", {0.0f, 0.0f, 20.0f});
  Body(other, true);
  auto& alternate = other.AddComponent<Alternate>();
  alternate.first = &Sphere(other, 0.25f, true);
  alternate.second = &Sphere(other, 0.25f, true);
  // Starts the pair of colliders with exactly one enabled, the state that each swap then
  // preserves.
  alternate.second->SetEnabled(false);
  Recorder& otherSeen = Record(other);

  auto& zone = Object("Zone", {2.0f, 0.0f, 0.0f});
  Box(zone, Vector3(1.0f), true);
  auto& sensor = Object("Sensor", {0.0f, 0.0f, 0.0f});
  Body(sensor, true);
  Sphere(sensor, 0.25f, true);
  sensor.AddComponent<Mover>();
  Recorder& seen = Record(sensor);
  std::vector<float> atX;
  seen.onCall = [&](const std::string&) { atX.push_back(sensor.GetTransform().Position().x); };
  // Forty steps of 0.1 carry the sensor past 2.8, where it leaves the zone, while the far
  // colliders swap forty times.
  t.Frames(40);  // to x = 4

  EXPECT_EQ(seen.Calls(), (Calls{"TriggerEnter:Zone", "TriggerExit:Zone"}));
  ASSERT_EQ(atX.size(), 2u);
  EXPECT_NEAR(atX[0], 1.3f, 0.051f);
  EXPECT_NEAR(atX[1], 2.8f, 0.051f);
  // A swap ends one pair and begins another, so close to one enter per step is expected. The lower
  // bound leaves room for a few steps at the start, yet fails if the far pairs stay alive and the
  // test no longer exercises what it is meant to.
  EXPECT_GE(otherSeen.Count("TriggerEnter"), 30) << "the far pairs really end and start again";
}

// One row of the table: how the two colliders are set up and what the sensor should hear first.
// The zone never gets a body, so `sensorBody` alone decides whether the pair has one.
struct PairCase {
  const char* name;
  bool sensorBody;  // the moving collider has a kinematic body
  bool sensorTrigger;
  bool zoneTrigger;
  const char* expected;  // first callback the sensor gets, or "" for none
};

class TriggerPairTest : public ::testing::TestWithParam<PairCase>, protected PhysicsScene {};

// The sphere begins at x = -3 and reaches to -2.75, well short of the zone's near face at 0.5. The
// first two frames therefore settle the scene without contact, and the jump to the zone's centre
// creates the overlap.
TEST_P(TriggerPairTest, ReportsOnlyWhenOneSideHasABody) {
  const PairCase& p = GetParam();
  auto& zone = Object("Zone", {1.0f, 0.0f, 0.0f});
  Box(zone, Vector3(1.0f), p.zoneTrigger);
  Recorder& zoneSeen = Record(zone);
  // Starts apart and is moved into the zone by code, then stays there.
  auto& sensor = Object("Sensor", {-3.0f, 0.0f, 0.0f});
  if (p.sensorBody) Body(sensor, true);
  Sphere(sensor, 0.25f, p.sensorTrigger);
  Recorder& seen = Record(sensor);
  t.Frames(2);
  sensor.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
  t.Frames(5);

  // Converted to a string so that the text is tested and not the pointer, which is never null for
  // these rows.
  if (std::string(p.expected).empty()) {
    EXPECT_TRUE(seen.log.empty());
    EXPECT_TRUE(zoneSeen.log.empty());
  } else {
    ASSERT_FALSE(seen.log.empty());
    // Just the first entry is compared, which leaves open what else may be logged during the five
    // frames. Both sides must begin with the same kind of callback.
    EXPECT_EQ(seen.log.front().call, p.expected);
    EXPECT_EQ(zoneSeen.log.front().call, p.expected);
  }
}

// The three trigger combinations give an enter only with a body, and two solids give a collision
// instead. The row's name becomes the test name's suffix, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(PairCase{"TriggerIntoStaticTrigger", false, true, true, ""},
                      PairCase{"TriggerIntoStaticSolid", false, true, false, ""},
                      PairCase{"SolidIntoStaticTrigger", false, false, true, ""},
                      PairCase{"SolidIntoStaticSolid", false, false, false, ""},
                      PairCase{"KinematicTriggerIntoStaticTrigger", true, true, true, "TriggerEnter"},
                      PairCase{"KinematicTriggerIntoStaticSolid", true, true, false, "TriggerEnter"},
                      PairCase{"KinematicSolidIntoStaticSolid", true, false, false, "CollisionEnter"}),
    [](const auto& info) { return std::string(info.param.name); });

enum class EndBy { DisableCollider, DeactivateObject, DisableOtherCollider, DestroyCollider };

std::string EndByName(const ::testing::TestParamInfo<EndBy>& info) {
  // Indexed by the enumerator's value, so the names must stay in the order of `EndBy`, and a new
  // enumerator needs its entry here.
  static const char* const kNames[] = {"DisableCollider", "DeactivateObject", "DisableOtherCollider",
                                       "DestroyCollider"};
  return kNames[static_cast<int>(info.param)];
}

class TriggerEndTest : public ::testing::TestWithParam<EndBy>, protected PhysicsScene {};

TEST_P(TriggerEndTest, EndedPairReportsNoLeaveAndStartsAfreshWhenBack) {
  auto& zone = Object("Zone", {0.0f, 0.0f, 0.0f});
  engine::BoxCollider& zoneBox = Box(zone, Vector3(2.0f), true);
  Recorder& zoneSeen = Record(zone);
  auto& sensor = Object("Sensor", {0.0f, 0.0f, 0.0f});
  Body(sensor, true);
  // A pointer and not a reference, because the destroy case later has to point it at a replacement
  // collider.
  engine::SphereCollider* sphere = &Sphere(sensor, 0.25f, true);
  Recorder& seen = Record(sensor);
  t.Frames(3);
  ASSERT_EQ(seen.Calls(), (Calls{"TriggerEnter:Zone"}));

  switch (GetParam()) {
    case EndBy::DisableCollider:
      sphere->SetEnabled(false);
      break;
    case EndBy::DeactivateObject:
      sensor.SetActive(false);
      break;
    case EndBy::DisableOtherCollider:
      zoneBox.SetEnabled(false);
      break;
    case EndBy::DestroyCollider:
      // From here until the replacement is added, `sphere` points at a destroyed collider and must
      // not be used.
      World().DestroyImmediate(*sphere);
      break;
  }
  t.Frames(3);
  EXPECT_EQ(seen.Calls(), (Calls{"TriggerEnter:Zone"})) << "no leave for an ended pair";
  EXPECT_EQ(zoneSeen.Calls(), (Calls{"TriggerEnter:Sensor"}));
  // Shows that the pair itself is gone, and not merely that its callbacks are being held back.
  EXPECT_EQ(Physics().TouchingPairCount(), 0u);

  switch (GetParam()) {
    case EndBy::DisableCollider:
      sphere->SetEnabled(true);
      break;
    case EndBy::DeactivateObject:
      sensor.SetActive(true);
      break;
    case EndBy::DisableOtherCollider:
      zoneBox.SetEnabled(true);
      break;
    case EndBy::DestroyCollider:
      sphere = &Sphere(sensor, 0.25f, true);
      break;
  }
  t.Frames(3);
  // Two enters in a row with no exit between them: the returning collider forms a new pair and
  // does not resume the old one, although neither object has moved.
  EXPECT_EQ(seen.Calls(), (Calls{"TriggerEnter:Zone", "TriggerEnter:Zone"}));
  EXPECT_EQ(zoneSeen.Calls(), (Calls{"TriggerEnter:Sensor", "TriggerEnter:Sensor"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerEndTest,
                         ::testing::Values(EndBy::DisableCollider, EndBy::DeactivateObject,
                                           EndBy::DisableOtherCollider, EndBy::DestroyCollider),
                         EndByName);

TEST_F(TriggerTest, DisablingAColliderInsideACallbackStopsItsLaterEventsOfThatStep) {
  // Two zones entered in the same step; the first enter disables the sensor's collider.
  auto& a = Object("A", {0.0f, 0.0f, 0.0f});
  auto& b = Object("B", {0.0f, 0.0f, 0.0f});
  Box(a, Vector3(1.0f), true);
  Box(b, Vector3(1.0f), true);
  Recorder& bSeen = Record(b);
  auto& sensor = Object("Sensor", {0.0f, 0.0f, 0.0f});
  Body(sensor, true);
  engine::SphereCollider& sphere = Sphere(sensor, 0.25f, true);
  Recorder& seen = Record(sensor);
  // Runs while the step's events are still being delivered. A's enter comes first, so B's enter is
  // already due when the sphere goes off; it must then be dropped for both sides, which is why B's
  // recorder stays empty.
  seen.onCall = [&](const std::string&) { sphere.SetEnabled(false); };
  t.Frames(3);
  EXPECT_EQ(seen.Calls(), (Calls{"TriggerEnter:A"}));
  EXPECT_TRUE(bSeen.log.empty());
}

TEST_F(TriggerTest, TriggerOnAChildOfABodyReportsToItsObjectAndTheBodysObject) {
  auto& zone = Object("Zone", {0.0f, 0.0f, 3.0f});
  Box(zone, Vector3(1.0f), true);
  auto& player = Object("Player", {0.0f, 0.0f, 0.0f});
  Body(player, true);
  Recorder& playerSeen = Record(player);
  // The child has a collider but no body of its own, and the player has a body but no collider.
  // The collider belongs to the parent's body, so one contact is reported to both objects.
  auto& sensor = Object("Sensor", {0.0f, 0.0f, 1.0f}, &player.GetTransform());
  Sphere(sensor, 0.25f, true);
  Recorder& sensorSeen = Record(sensor);
  t.Frames(2);
  EXPECT_TRUE(sensorSeen.log.empty());
  // Moving the parent carries the child sensor into the zone.
  player.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
  t.Frames(2);
  // With the player at z = 2 the sensor, one unit ahead, sits at z = 3, the centre of the zone.
  EXPECT_EQ(sensorSeen.Calls(), (Calls{"TriggerEnter:Zone"}));
  EXPECT_EQ(playerSeen.Calls(), (Calls{"TriggerEnter:Zone"}));
}

}  // namespace
