// The walk: the pointer as the follower's flag and speed, walkways, footsteps, the move signals,
// the fail stop, and the end of the path with the boarding and its two score formulas.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Transform.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/support/Clips.h"
#include "gameplay/support/PlayScene.h"
#include "runner/path/Block.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"

namespace {

using Farebolt::PlayerMover;
using Farebolt::End::Compartment;
using Farebolt::End::CompartmentSpawner;
using Farebolt::Player::PlayerAnimation;
using Qorvex::PathCreator::ComplexPathFollower;
using Qorvex::PathCreator::NodeComplex;

// Drives a PlayerMover in a small scene and checks what comes out: the follower's flag and speed,
// the signals counted by the scene, the clip playing on the model and the stored score. Build()
// must run first in each fixture test, because it fills the pointers the tests use. Input then
// enters through Hold() and Release(), or through direct calls to TriggerReached(), SetPowerup()
// and EndReached(), and takes effect as frames are stepped. The end-of-path tests also set the
// compartment's multiplier and readiness by hand, so that no real doors are needed to choose a
// score formula.
class PlayerMoverTest : public ::testing::Test {
 protected:
  // The frame length is fixed for the whole scene, so a count of frames is also a time: at the
  // default, 30 frames are half a second.
  explicit PlayerMoverTest(float frameDt = 1.0f / 60.0f) : s(frameDt) {}

  // A straight route of `length` along z, the player with its follower, mover and animated model,
  // and a compartment spawner with no points, whose active compartment the test sets.
  void Build(float length = 200.0f) {
    engine::GameObject& pathObject = s.Dormant("Path");
    auto& path = pathObject.AddComponent<Qorvex::PathCreator::Path>();
    engine::GameObject& block = s.Dormant("Block", &pathObject.GetTransform());
    block.AddComponent<Qorvex::PathCreator::Block>();
    // Two nodes, at z = 0 and z = length, make the route a straight line, so distance walked can
    // be read directly from the player's z.
    for (float z : {0.0f, length}) {
      engine::GameObject& n = s.Dormant("Node", &block.GetTransform());
      n.GetTransform().SetLocalPosition({0, 0, z});
      n.AddComponent<NodeComplex>();
    }
    s.Live(pathObject);

    engine::GameObject& train = s.Dormant("Train");
    spawner = &train.AddComponent<CompartmentSpawner>();
    s.Live(train);
    engine::GameObject& c = s.Dormant("Compartment");
    // The compartment stands 10 units ahead of the player's start, the distance the boarding test
    // turns into a walking time.
    c.GetTransform().SetPosition({0, 0, 10});
    compartment = &c.AddComponent<Compartment>();
    s.Live(c);

    engine::GameObject& player = s.Dormant("Player");
    follower = &player.AddComponent<ComplexPathFollower>();
    // The path and follower references are set while the player is still dormant, so they are in
    // place when its components wake.
    follower->path.Reset(&path);
    mover = &player.AddComponent<PlayerMover>();
    mover->follower.Reset(follower);
    // The model is a child object of its own, so boarding can hide it while the player with the
    // mover stays active.
    engine::GameObject& model = s.Dormant("Model", &player.GetTransform());
    animationPlayer = &model.AddComponent<engine::anim::AnimationPlayer>();
    animation = &model.AddComponent<PlayerAnimation>();
    animation->idle.clip = test::StillClip("Idle");
    animation->run.clip = test::StillClip("Run");
    animation->powerIdle.clip = test::StillClip("PowerIdle");
    animation->powerRun.clip = test::StillClip("PowerRun");
    s.Live(player);
    s.t.Frame();
    // Set last, after the first frame, so it comes after anything the components do while waking.
    spawner->_activeCompartment.Reset(compartment);
  }
  // Compares the state found for the clip with the current one by address. The first check matters
  // when the player is stopped: without it, a null state for an unknown clip would equal the null
  // current state and count as playing.
  bool Plays(const engine::anim::ClipTransition& t) const {
    return animationPlayer->Current() &&
           static_cast<const void*>(animationPlayer->FindState(t.clip.get())) == animationPlayer->Current();
  }
  // Makes a loose node that is not on the path. Tests hand it to TriggerReached() themselves, so a
  // walkway starts or ends without the character having to walk to it.
  NodeComplex& Trigger(int index) {
    engine::GameObject& n = s.World().CreateObject("Trigger");
    auto& node = n.AddComponent<NodeComplex>();
    node.isTrigger = true;
    node.triggerIndex = index;
    return node;
  }

  test::PlayScene s;
  ComplexPathFollower* follower = nullptr;
  PlayerMover* mover = nullptr;
  PlayerAnimation* animation = nullptr;
  engine::anim::AnimationPlayer* animationPlayer = nullptr;
  CompartmentSpawner* spawner = nullptr;
  Compartment* compartment = nullptr;
};

struct SpeedCase {
  const char* name;
  // Trigger indices reached in this order before the pointer is pressed: 1 starts the upward
  // walkway, 2 the downward one, 0 ends either.
  std::vector<int> triggers;
  bool powerup;
  bool held;
  float speed;
  // Expected for both the follower's flag and IsMoving(), which must agree even when a walkway
  // carries a character nobody is steering.
  bool follows;
};

class PlayerSpeedTest : public PlayerMoverTest, public ::testing::WithParamInterface<SpeedCase> {};

// The order of the steps stands for a player already on a walkway, perhaps powered, who then
// presses or does not. Two frames let the mover read the pointer and pass the result to the
// follower.
TEST_P(PlayerSpeedTest, FollowerSpeedAndFlagFollowThePointerWalkwayAndPowerup) {
  const SpeedCase& c = GetParam();
  Build();
  for (int index : c.triggers) mover->TriggerReached(Trigger(index));
  mover->SetPowerup(c.powerup);
  if (c.held) s.Hold();
  s.t.Frames(2);
  EXPECT_FLOAT_EQ(follower->MoveSpeed(), c.speed);
  EXPECT_EQ(follower->Follow(), c.follows);
  EXPECT_EQ(mover->IsMoving(), c.follows);
}

// Walking gives 5, or 10 with the power-up, and a walkway adds 2 or takes 2 away: 10 + 2 = 12 up
// and 10 - 2 = 8 down. Released on a walkway, its own 2 or -2 remains and the follower keeps
// going. Released off one, the speed stays at 5 and the cleared flag is what stops the character.
// Index 7 leaves the earlier walkway in force, hence 2 and not 5.
INSTANTIATE_TEST_SUITE_P(Defaults, PlayerSpeedTest,
                         ::testing::Values(SpeedCase{"Walk", {}, false, true, 5, true},
                                           SpeedCase{"Standing", {}, false, false, 5, false},
                                           SpeedCase{"PowerWalk", {}, true, true, 10, true},
                                           SpeedCase{"UpWalkwayHeld", {1}, false, true, 7, true},
                                           SpeedCase{"UpWalkwayReleased", {1}, false, false, 2, true},
                                           SpeedCase{"UpWalkwayPowerHeld", {1}, true, true, 12, true},
                                           SpeedCase{"UpWalkwayPowerReleased", {1}, true, false, 2, true},
                                           SpeedCase{"DownWalkwayHeld", {2}, false, true, 3, true},
                                           SpeedCase{"DownWalkwayPowerHeld", {2}, true, true, 8, true},
                                           SpeedCase{"DownWalkwayReleased", {2}, false, false, -2, true},
                                           SpeedCase{"WalkwayEndedReleased", {1, 0}, false, false, 5, false},
                                           SpeedCase{"UnknownIndexIgnored", {1, 7}, false, false, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Even the shortest press must not be lost or merged: the start shows on one frame and the stop on
// the next. The five idle frames after it prove that the signals mark changes and are not repeated
// while the state lasts.
TEST_F(PlayerMoverTest, APressOfOneFrameGivesOneStartAndOneStopWithTheirClips) {
  Build();
  EXPECT_TRUE(Plays(animation->idle));
  s.Hold();
  s.Release();  // applied on the frame after the press
  s.t.Frame();
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStartSignal"), 1);
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStopSignal"), 0);
  EXPECT_TRUE(Plays(animation->run));
  s.t.Frame();
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStopSignal"), 1);
  EXPECT_TRUE(Plays(animation->idle));
  s.t.Frames(5);
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStartSignal"), 1);
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStopSignal"), 1);
}

// The stop signal and the idle clip follow the pointer, while the follower's flag follows the
// resulting speed. The two part here: the release is reported once, yet the walkway still carries
// the character.
TEST_F(PlayerMoverTest, OnAWalkwayAReleaseStopsTheClipButNotTheCharacter) {
  Build();
  mover->TriggerReached(Trigger(1));
  s.Hold();
  s.t.Frames(3);
  s.Release();
  s.t.Frames(10);
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStopSignal"), 1);
  EXPECT_TRUE(Plays(animation->idle));
  // Sampled ten frames after the release, so the measured stretch holds carried movement and none
  // of the earlier walking at 7.
  const float z = mover->GetTransform().Position().z;
  s.t.Frames(30);
  EXPECT_NEAR(mover->GetTransform().Position().z - z, 2.0f * 0.5f, 0.05f);  // 2 units a second, half a second
}

class FootstepTest : public PlayerMoverTest {
 protected:
  // Steps of 0.1 s put the 0.3 s footstep interval on exactly the third held frame, which would
  // take 18 frames at the default rate.
  FootstepTest() : PlayerMoverTest(0.1f) {}
};

TEST_F(FootstepTest, TheFootstepTimerRunsWhileHeldAndIsKeptOverARelease) {
  Build();
  s.Hold();
  s.t.Frames(2);  // 0.2 s held
  EXPECT_FLOAT_EQ(mover->_currentTimer, 0.2f);
  s.Release();
  s.t.Frames(4);
  EXPECT_FLOAT_EQ(mover->_currentTimer, 0.2f);  // not reset by the release
  s.Hold();
  s.t.Frame();  // 0.1 s more: the footstep sounds and the timer starts again
  EXPECT_FLOAT_EQ(mover->_currentTimer, 0.0f);
  s.t.Frames(2);
  EXPECT_FLOAT_EQ(mover->_currentTimer, 0.2f);
  s.t.Frame();  // a fresh 0.3 s
  EXPECT_FLOAT_EQ(mover->_currentTimer, 0.0f);
}

TEST_F(PlayerMoverTest, AfterAFailNothingMovesAndNoProgressIsReported) {
  Build();
  s.Hold();
  s.t.Frames(3);
  s.bus->Fire<Qorvex::LevelFailSignal>();
  // Checked before any frame is stepped: the fail clears the flag inside the signal's handler, not
  // on the next update.
  EXPECT_FALSE(follower->Follow());
  // Drops what the walk and the fail itself raised, so the zero counts below cover just the time
  // after the fail.
  s.ClearSignals();
  const float z = mover->GetTransform().Position().z;
  s.t.Frames(10);
  // A fresh release and press would normally raise a stop and a start. After a fail neither may,
  // and the position must stay exactly where it was.
  s.Release();
  s.t.Frames(3);
  s.Hold();
  s.t.Frames(3);
  EXPECT_EQ(s.Count("ProgressUpdateSignal"), 0);
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStopSignal"), 0);
  EXPECT_EQ(s.Count("FareboltSignals.PlayerMoveStartSignal"), 0);
  EXPECT_FALSE(follower->Follow());
  EXPECT_FLOAT_EQ(mover->GetTransform().Position().z, z);
}

TEST(PlayerMoverBonusTest, TheBonusIsTheCeilingOfTheFloatProduct) {
  struct Case {
    float multiplier;
    int score;
    int bonus;
  };
  // The bonus is the score times (multiplier - 1), rounded up: 1.5 and 131 give 65.5, so 66, while
  // 130 gives exactly 65 and stays there. A multiplier of 1 or a score of 0 adds nothing.
  for (const Case& c : {Case{5, 100, 400}, Case{1, 100, 0}, Case{1.5f, 131, 66}, Case{1.5f, 130, 65},
                        Case{4, 130, 390}, Case{2.5f, 3, 5}, Case{5, 0, 0}})
    EXPECT_EQ(PlayerMover::MultiplierBonus(c.multiplier, c.score), c.bonus)
        << c.multiplier << " x " << c.score;
}

struct EndCase {
  const char* name;
  int score;
  float multiplier;
  // Picks the formula: true means the doors are open when EndReached() runs, false means they open
  // some frames later.
  bool readyOnArrival;
  int final;
};

class EndReachedTest : public PlayerMoverTest, public ::testing::WithParamInterface<EndCase> {};

// Arrival adds an end bonus of 30 at once in both cases. With open doors the multiplier works on
// the score from before that bonus; with late doors it works on the score that already includes
// it.
TEST_P(EndReachedTest, TheFinalScoreDependsOnWhetherTheDoorsAreAlreadyOpen) {
  const EndCase& c = GetParam();
  Build();
  s.storage.SetCurrentScore(c.score);
  compartment->_multiplier = c.multiplier;
  compartment->_isReady = c.readyOnArrival;
  mover->EndReached();
  if (!c.readyOnArrival) {
    EXPECT_EQ(s.storage.CurrentScore(), c.score + 30);  // the bonus waits for the doors
    s.t.Frames(5);
    compartment->_isReady = true;
  }
  s.t.Frame();
  EXPECT_EQ(s.storage.CurrentScore(), c.final);
}

// For 100 points at times five, open doors give 100 + 30 + 400 = 530, and late doors give 130 +
// 130 x 4 = 650. At 1.5 with 131 points, the rounded bonus of 66 makes 131 + 30 + 66 = 227.
INSTANTIATE_TEST_SUITE_P(Formulas, EndReachedTest,
                         ::testing::Values(EndCase{"ReadyTimesFive", 100, 5, true, 530},
                                           EndCase{"LateTimesFive", 100, 5, false, 650},
                                           EndCase{"ReadyTimesOneAndAHalf", 131, 1.5f, true, 227},
                                           EndCase{"ReadyTimesOne", 100, 1, true, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second EndReached() must change nothing: 100 + 30 + 100 = 230 is scored once, and the level
// completes once. The times 1.9 s and 2.1 s bracket the two-second walk, so completion is tied to
// reaching the compartment and not to the call.
TEST_F(PlayerMoverTest, BoardingWalksInCompletesOnceHidesTheModelAndSendsTheTrainAway) {
  Build();
  s.storage.SetCurrentScore(100);
  compartment->_multiplier = 2;
  compartment->_isReady = true;
  mover->EndReached();
  mover->EndReached();  // the follower may raise it again on a later frame
  EXPECT_EQ(s.storage.CurrentScore(), 230);
  EXPECT_TRUE(Plays(animation->run));
  // 10 units at the follower's speed (5): two seconds of walking.
  s.t.Seconds(1.9f);
  EXPECT_EQ(s.Count("LevelCompleteSignal"), 0);
  s.t.Seconds(0.2f);
  EXPECT_EQ(s.Count("LevelCompleteSignal"), 1);
  EXPECT_NEAR(glm::length(mover->GetTransform().Position() - engine::Vector3(0, 0, 10)), 0.0f, 1e-3f);
  EXPECT_FALSE(animation->GetGameObject().ActiveSelf());
  s.t.Seconds(0.6f);  // the doors closed
  EXPECT_FALSE(compartment->IsReady());
  s.t.Seconds(3.0f);
  EXPECT_EQ(s.Count("LevelCompleteSignal"), 1);
  EXPECT_EQ(s.storage.CurrentScore(), 230);
}

// With no spawner there is nothing to board or wait for, so the level completes within two frames
// on 10 + 30 = 40.
TEST_F(PlayerMoverTest, WithoutATrainTheEndCompletesAfterTheEndBonus) {
  Build();
  mover->_compartmentSpawner.Reset();  // a scene without a train
  s.storage.SetCurrentScore(10);
  mover->EndReached();
  s.t.Frames(2);
  EXPECT_EQ(s.Count("LevelCompleteSignal"), 1);
  EXPECT_EQ(s.storage.CurrentScore(), 40);
}

// The wait outlives the objects it watches, so it has to notice that they are gone. Otherwise the
// level would never complete. Had the late-door bonus been paid, the score would be 40 + 40 x 4 =
// 200.
TEST_F(PlayerMoverTest, ATrainThatGoesWhileTheDoorsAreAwaitedEndsTheLevelWithoutItsBonus) {
  Build();
  s.storage.SetCurrentScore(10);
  compartment->_multiplier = 5;
  compartment->_isReady = false;
  mover->EndReached();  // waits for the doors, frame after frame
  s.t.Frames(2);
  s.World().Destroy(compartment->GetGameObject());
  s.World().Destroy(spawner->GetGameObject());
  s.t.Frames(3);
  EXPECT_EQ(s.Count("LevelCompleteSignal"), 1);
  EXPECT_EQ(s.storage.CurrentScore(), 40);  // the end bonus only: there was nothing to board
}

TEST_F(PlayerMoverTest, PowerOnSwapsTheClipPlayingForItsTwinOnly) {
  Build();
  animation->PowerOn();
  EXPECT_TRUE(Plays(animation->powerIdle));
  animation->Run();
  EXPECT_TRUE(Plays(animation->powerRun));
  animation->PowerOff();
  EXPECT_TRUE(Plays(animation->run));
  // With nothing playing, PowerOn() starts no clip but still remembers the power, which is why the
  // later Idle() picks the powered twin.
  animationPlayer->Stop();
  animation->PowerOn();  // neither idle nor run plays: nothing changes now
  EXPECT_EQ(animationPlayer->Current(), nullptr);
  animation->Idle();
  EXPECT_TRUE(Plays(animation->powerIdle));
}

}  // namespace
