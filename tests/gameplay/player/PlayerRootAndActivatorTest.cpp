// The powered pose of the player's root, and the sensor that wakes level objects in trigger zones.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/helper/IActivator.h"
#include "gameplay/player/PlayerActivatorSensor.h"
#include "gameplay/player/PlayerRoot.h"
#include "gameplay/support/PlayScene.h"

namespace {

// Checks two parts of the player by their visible results: PlayerRoot moves its own transform over
// time but switches the board in the same call, and PlayerActivatorSensor calls an activator when
// the player enters a tagged trigger. Both tests build their objects dormant, set the fields, wake
// them and then step frames, since tweens and trigger contacts need frames to advance.
TEST(PlayerRootTest, ThePoweredPoseIsTweenedInHalfASecondAndTheBoardShowsAtOnce) {
  test::PlayScene s;
  engine::GameObject& go = s.Dormant("Root");
  auto& root = go.AddComponent<Farebolt::Player::PlayerRoot>();
  engine::GameObject& board = s.Dormant("Board", &go.GetTransform());
  // Has to be set before the root wakes, because its start already switches the board off.
  root.board.Reset(&board);
  root.powerUpPos = {0, 0.5f, 0};
  root.powerUpRot = {0, 30, 0};
  s.Live(go);
  s.t.Frame();
  EXPECT_FALSE(board.ActiveSelf());  // Start: SetPowerup(false)
  root.SetPowerup(true);
  EXPECT_TRUE(board.ActiveSelf());
  // Halfway through the tween the height must lie strictly between the two poses; the wide bounds
  // leave the easing curve open.
  s.t.Seconds(0.25f);
  EXPECT_GT(go.GetTransform().LocalPosition().y, 0.05f);
  EXPECT_LT(go.GetTransform().LocalPosition().y, 0.5f);
  s.t.Seconds(0.3f);
  EXPECT_NEAR(go.GetTransform().LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(go.GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
  root.SetPowerup(false);
  EXPECT_FALSE(board.ActiveSelf());
  // The way back is tweened too, so the test waits a little over half a second again.
  s.t.Seconds(0.55f);
  EXPECT_NEAR(go.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
}

// Counts calls, so a zone activated twice by one entry would show up as a wrong number and not
// pass unseen.
class CountingActivator : public engine::Behaviour, public Farebolt::Helper::IActivator {
 public:
  int activations = 0;
  void Activate() override { ++activations; }
};

TEST(PlayerActivatorSensorTest, EveryEntryIntoATriggerZoneActivatesItLeavingDoesNot) {
  test::PlayScene s;
  // Each zone is 1 unit deep along z, so the zones at 3 and 6 stay apart and a walk to 8 crosses
  // both.
  auto zone = [&](const char* tag, float z) -> CountingActivator& {
    engine::GameObject& go = s.Dormant("Zone");
    go.SetTag(tag);
    go.GetTransform().SetPosition({0, 1, z});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 2, 1};
    auto& activator = go.AddComponent<CountingActivator>();
    s.Live(go);
    return activator;
  };
  CountingActivator& tagged = zone("Trigger", 3);
  CountingActivator& untagged = zone("Untagged", 6);
  // Sits on the tagged zone's own object, added after the first activator. Its count stays 0,
  // which shows that the sensor activates one component per zone and not every one it could find.
  CountingActivator& second = tagged.GetGameObject().AddComponent<CountingActivator>();  // not the zone's
  engine::GameObject& player = s.Dormant("Player");
  auto& capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule.center = {0, 1, 0};
  player.AddComponent<engine::Rigidbody>().isKinematic = true;
  player.AddComponent<Farebolt::Player::PlayerActivatorSensor>();
  s.Live(player);
  auto walkTo = [&](float z) {
    for (int i = 0; i < 60; ++i) {
      engine::Vector3 p = player.GetTransform().Position();
      // Divides the remaining distance by the frames left, which gives even steps and lands on the
      // target in the last one. Walking to 8 moves about 0.13 a frame, far less than a zone's
      // depth, so no zone is jumped over.
      p.z += (z - p.z) / static_cast<float>(60 - i);
      player.GetTransform().SetPosition(p);
      s.t.Frame();
    }
  };
  walkTo(8);
  EXPECT_EQ(tagged.activations, 1);
  EXPECT_EQ(untagged.activations, 0);
  walkTo(0);  // back through it: a second entry
  EXPECT_EQ(tagged.activations, 2);
  EXPECT_EQ(second.activations, 0);
}

}  // namespace
