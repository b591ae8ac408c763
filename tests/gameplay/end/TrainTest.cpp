// The train at the end: compartments arriving with falling multipliers, their doors and timing,
// stopping the cycle, the HUD's multiplier, the cameras and the confetti.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/signals/LevelSignals.h"
#include "gameplay/end/CameraControllerBase.h"
#include "gameplay/end/CommuterCamera.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/end/ConfettiManager.h"
#include "gameplay/end/MultiplierView.h"
#include "gameplay/support/PlayScene.h"

namespace {

using Farebolt::End::Compartment;
using Farebolt::End::CompartmentSpawner;
using Farebolt::Helper::FareboltSignals;

// Shared set-up for the train tests. Build makes the compartment template and a live spawner, then
// listens for MultiplierChangeSignal, so each arrival adds an entry to the vectors below. Tests
// call Build first, move time with `s.t`, then compare the recorded entries with the state of
// ActiveCompartment.
class TrainTest : public ::testing::Test {
 protected:
  // Assembles the template and the spawner while everything is still dormant, and wakes the root
  // only once every field is set, so the spawner never starts with missing points or template.
  // Calling it again adds another train to the same scene and points `spawner` at the newest one.
  CompartmentSpawner& Build(float startMultiplier = 5, float decreaseBy = 1) {
    // The spawner is given `made`, while the doors, the label and the component fields are set on
    // `original`.
    auto [made, original] = s.MakeTemplate("Compartment");
    original->AddComponent<Compartment>();
    auto& c = *original->GetComponent<Compartment>();
    engine::GameObject& left =
        s.World().CreateObject("LeftDoor", {.parent = &original->GetTransform(), .dormant = true});
    engine::GameObject& right =
        s.World().CreateObject("RightDoor", {.parent = &original->GetTransform(), .dormant = true});
    engine::GameObject& label =
        s.World().CreateObject("Label", {.parent = &original->GetTransform(), .dormant = true});
    // The shut places of the doors. The tests expect a slide of 3 outwards from here, so an open
    // left door stands at -3.5 and an open right door at 3.5.
    left.GetTransform().SetLocalPosition({-0.5f, 0, 0});
    right.GetTransform().SetLocalPosition({0.5f, 0, 0});
    c.leftDoor.Reset(&left.GetTransform());
    c.rightDoor.Reset(&right.GetTransform());
    c.multiplierText.Reset(&label.AddComponent<engine::ui::Text>());
    c.multiplierSign.Reset(&label.AddComponent<engine::render::SpriteRenderer>());

    engine::GameObject& root = s.Dormant("Train");
    spawner = &root.AddComponent<CompartmentSpawner>();
    spawner->compartmentTemplate = made;
    spawner->startMultiplier = startMultiplier;
    spawner->decreaseBy = decreaseBy;
    // Points are children of the still dormant root. They lay out the track along x: a compartment
    // comes in at 20, stops at 0 and is parked at -20, the value the tests use to recognise the
    // exit.
    auto point = [&](const char* name, engine::Vector3 at) {
      engine::GameObject& p = s.Dormant(name, &root.GetTransform());
      p.GetTransform().SetPosition(at);
      return engine::Ref<engine::Transform>(&p.GetTransform());
    };
    spawner->spawnPoint = point("Spawn", {20, 0, 0});
    spawner->stopPoint = point("Stop", {0, 0, 0});
    spawner->unspawnPoint = point("Unspawn", {-20, 0, 0});
    s.Live(root);
    // Connected after the root is live, so only signals fired from here on are recorded. The first
    // arrival comes a second later and is therefore caught.
    arrivals = s.bus->Connect<FareboltSignals::MultiplierChangeSignal>(
        [this](const FareboltSignals::MultiplierChangeSignal& m) {
          multipliers.push_back(m.ActiveMultiplier);
          times.push_back(s.World().GetTime().GameTime());
          // Labels and signs are taken at the moment of arrival, because a reused compartment is
          // relabelled later. They are recorded only when a compartment is active, so their
          // indexes match those of `multipliers` only while that holds for each signal.
          if (auto* active = spawner->ActiveCompartment()) {
            labels.push_back(active->multiplierText.Get()->text);
            signs.push_back(active->multiplierSign.Get()->sprite);
          }
        });
    return *spawner;
  }

  test::PlayScene s;
  CompartmentSpawner* spawner = nullptr;
  // Declared after `s`, so it is destroyed before the scene that owns the bus.
  engine::signals::SignalConnection arrivals;
  std::vector<float> multipliers;
  std::vector<float> times;
  std::vector<std::string> labels;
  std::vector<std::string> signs;  // the picture on each arriving compartment's lit sign
};

TEST_F(TrainTest, CompartmentsArriveEverySixAndAHalfSecondsWithMultipliersFallingToOne) {
  Build();
  // Arrivals fall at 1, 7.5, 14, 20.5, 27 and 33.5 s. A seventh is due at 40 s, right on the edge
  // of this run, so the tests ask for at least six and compare just those.
  s.t.Seconds(40.0f);
  ASSERT_GE(multipliers.size(), 6u);
  // The sixth value shows the floor: 1 less 1 would be 0, but the multiplier stays at 1.
  EXPECT_EQ(std::vector<float>(multipliers.begin(), multipliers.begin() + 6),
            (std::vector<float>{5, 4, 3, 2, 1, 1}));
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 6),
            (std::vector<std::string>{"X5", "X4", "X3", "X2", "X1", "X1"}));
  EXPECT_EQ(signs[0], "textures/signs/X5.png");
  EXPECT_EQ(signs[4], "textures/signs/X1.png");
  // One second of pulling in, then a steady 6.5 s cycle, allowing two frames of 1/60 s for
  // rounding to frame boundaries. For i = 2 the expected time is 14 s.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(times[i], 1.0f + 6.5f * i, 2.0f / 60.0f) << i;
}

// A long wait at the platform copies no compartment after the start: parked ones pull in again
// (relabelled, doors shut), and one always stands at the exit.
TEST_F(TrainTest, ParkedCompartmentsPullInAgainAndOneAlwaysStandsAtTheExit) {
  Build();
  // Long enough for the spares to be made, yet well before the first arrival at 1 s, so the count
  // is taken before any compartment could be reused.
  s.t.Seconds(0.1f);
  const int copied = spawner->CopiedCount();
  EXPECT_EQ(copied, 3);  // the first and two spares
  std::set<const Compartment*> seen;
  // The samples lie at 6.6, 13.1, 19.6 s and so on up to 78.1 s, each shortly after a compartment
  // has begun to leave.
  for (int cycle = 0; cycle < 12; ++cycle) {
    s.t.Seconds(6.5f);
    seen.insert(spawner->ActiveCompartment());
    // At 6.6 s the first compartment has only just started to move out, so the exit is checked
    // from the third sample on.
    if (cycle < 2) continue;
    int atExit = 0;
    s.World().VisitObjects(false, [&](engine::GameObject& go) {
      // The exit is at -20; the margin of 0.01 absorbs float error at the end of the move.
      if (go.GetComponent<Compartment>() && go.GetTransform().Position().x < -19.99f) ++atExit;
      return true;
    });
    EXPECT_GE(atExit, 1) << cycle;
  }
  EXPECT_EQ(spawner->CopiedCount(), copied);
  // Twelve samples but at most three distinct addresses: the same objects go round.
  EXPECT_LE(seen.size(), 3u);
  // By 78.1 s the twelfth arrival, at 1 + 11 * 6.5 = 72.5 s, has been recorded and the thirteenth,
  // at 79 s, has not.
  ASSERT_GE(labels.size(), 12u);
  EXPECT_EQ(labels[11], "X1");
  EXPECT_EQ(signs[11], "textures/signs/X1.png");
  // A reused compartment opens its doors by the same slide as a new one.
  s.t.Seconds(1.5f);
  // It is now 79.6 s. The thirteenth arrival came at 79 s, so its half-second door slide has
  // ended.
  Compartment* active = spawner->ActiveCompartment();
  ASSERT_NE(active, nullptr);
  // Slides are relative to where a door stands, so a door not put back to its shut place before
  // reuse would end somewhere other than -3.5.
  EXPECT_NEAR(active->leftDoor.Get()->LocalPosition().x, -0.5f - 3.0f, 1e-4f);
}

TEST_F(TrainTest, HalfStepsFloorAtOneAndShowInTheLabel) {
  // A step of 0.5 reaches 1 at the fifth arrival and is held there. The second arrival carries
  // 2.5, which proves that the label keeps the fraction.
  Build(3, 0.5f);
  s.t.Seconds(40.0f);
  ASSERT_GE(multipliers.size(), 6u);
  EXPECT_EQ(std::vector<float>(multipliers.begin(), multipliers.begin() + 6),
            (std::vector<float>{3, 2.5f, 2, 1.5f, 1, 1}));
  EXPECT_EQ(labels[1], "X2.5");
}

// A multiplier the score cannot hold (or below x1) is refused by name and the default is used.
TEST_F(TrainTest, AMultiplierOutOfRangeIsRefusedForTheDefault) {
  // One value above the range, one below it, and NaN. NaN is false in every ordered comparison, so
  // a check that only asks "less than 1 or more than 1000" would let it through.
  for (const float bad : {1e12f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // A fresh capture for each value, so the error has to come from this Build and not from an
    // earlier round.
    engine::LogCapture errors;
    multipliers.clear();
    Build(bad);
    // Trains from earlier rounds keep running, but their second arrival is due 7.5 s after their
    // own Build and the whole loop takes 4.5 s. The first multiplier recorded in a round is
    // therefore the new train's.
    s.t.Seconds(1.5f);
    ASSERT_FALSE(multipliers.empty()) << bad;
    EXPECT_EQ(multipliers.front(), 5.0f) << bad;
    EXPECT_TRUE(errors.Contains(engine::LogLevel::Error,
                                "CompartmentSpawner 'Train': startMultiplier must be from 1 to 1000"))
        << bad;
  }
}

TEST_F(TrainTest, DoorsOpenOnArrivalReadyAfterTheirSlideThenCloseAndTheCompartmentLeaves) {
  Build();
  // Only 0.05 s into the opening slide, so the compartment is there but not yet ready.
  s.t.Seconds(1.05f);  // arrived at 1 s
  Compartment* first = spawner->ActiveCompartment();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsReady());
  s.t.Seconds(0.5f);
  EXPECT_TRUE(first->IsReady());
  EXPECT_NEAR(first->leftDoor.Get()->LocalPosition().x, -0.5f - 3.0f, 1e-4f);
  EXPECT_NEAR(first->rightDoor.Get()->LocalPosition().x, 0.5f + 3.0f, 1e-4f);
  // Now at 6.15 s: closing began at 6 s and is under way. IsReady turns false at the end of the
  // closing, not at its start.
  s.t.Seconds(4.6f);  // 5 s after arrival the doors begin to close; ready while they close
  EXPECT_TRUE(first->IsReady());
  s.t.Seconds(0.5f);
  EXPECT_FALSE(first->IsReady());
  EXPECT_NEAR(first->leftDoor.Get()->LocalPosition().x, -0.5f, 1e-4f);
  // At 6.65 s the first compartment has already given up the active place, though the next arrival
  // is due only at 7.5 s.
  EXPECT_NE(spawner->ActiveCompartment(), first);
  s.t.Seconds(1.1f);
  EXPECT_NEAR(first->GetTransform().Position().x, -20.0f, 1e-3f);  // parked at the exit, not destroyed
}

TEST_F(TrainTest, StopWhilePullingInLeavesTheCompartmentOpenUntilTheControllerClosesIt) {
  Build();
  s.t.Seconds(0.5f);
  // Halfway through the one-second pull-in. The move is not cut short: the compartment still
  // arrives, sends its one signal and opens its doors.
  spawner->Stop();
  // Twice the usual 5 s wait, so a closing timer that was still running would have shut the doors
  // by now.
  s.t.Seconds(10.0f);
  Compartment* last = spawner->ActiveCompartment();
  EXPECT_TRUE(last->IsReady());
  EXPECT_EQ(multipliers.size(), 1u);
  bool closed = false;
  // The callback reports the end of the closing. It captures `closed` by reference, which works
  // because the time it needs is stepped inside this test.
  last->PrepareTakeOff([&] { closed = true; });
  s.t.Seconds(0.6f);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(last->IsReady());
  // After Stop, closing and leaving are separate calls: PrepareTakeOff only shuts the doors, and
  // the compartment stays until it is moved out here.
  spawner->MoveOutActiveCompartment();
  s.t.Seconds(1.1f);
  EXPECT_NEAR(last->GetTransform().Position().x, -20.0f, 1e-3f);
  EXPECT_EQ(multipliers.size(), 1u);  // no new compartment comes
}

TEST_F(TrainTest, StopWhileWaitingDisposesTheTimer) {
  Build();
  // At 3 s the compartment has arrived and is waiting. Without Stop it would close at 6 s and a
  // second signal would follow at 7.5 s, both within the 10 s stepped next.
  s.t.Seconds(3.0f);
  spawner->Stop();
  s.t.Seconds(10.0f);
  EXPECT_TRUE(spawner->ActiveCompartment()->IsReady());
  EXPECT_EQ(multipliers.size(), 1u);
}

// PrepareTakeOff moves each door by the slide from wherever it is and does not aim at a fixed shut
// place. The left door goes from -3.5 to -0.5 and then to 2.5, a total of 6. An empty callback is
// accepted.
TEST_F(TrainTest, TwoClosingsInARowLeaveEachDoorTwiceTheSlideFromItsOpenPlace) {
  Build();
  s.t.Seconds(2.0f);
  Compartment* c = spawner->ActiveCompartment();
  spawner->Stop();
  const float openLeft = c->leftDoor.Get()->LocalPosition().x;
  c->PrepareTakeOff(nullptr);
  s.t.Seconds(0.6f);
  c->PrepareTakeOff(nullptr);
  s.t.Seconds(0.6f);
  EXPECT_NEAR(c->leftDoor.Get()->LocalPosition().x - openLeft, 2 * 3.0f, 1e-4f);
}

// Whole values drop the decimal part here, unlike the HUD's text, which shows 5 as "X5.0".
TEST(CompartmentLabelTest, TheShortestFormOfTheMultiplier) {
  EXPECT_EQ(Compartment::Label(5), "X5");
  EXPECT_EQ(Compartment::Label(4.5f), "X4.5");
  EXPECT_EQ(Compartment::Label(1), "X1");
}

// Follows one view through a full multiplier, a lower one that interrupts its drain, and the end
// of the level. The colour runs from worstColor to bestColor by ActiveMultiplier /
// StartMultiplier.
TEST(MultiplierViewTest, TextColourAndDrainingBar) {
  test::PlayScene s;
  engine::GameObject& hud = s.Dormant("HUD");
  auto& view = hud.AddComponent<Farebolt::Helper::MultiplierView>();
  engine::GameObject& text = s.Dormant("Text", &hud.GetTransform());
  engine::GameObject& fill = s.Dormant("Fill", &hud.GetTransform());
  view.parent.Reset(&hud.GetTransform());
  view.multiplierText.Reset(&text.AddComponent<engine::ui::Text>());
  view.filler.Reset(&fill.AddComponent<engine::ui::Image>());
  view.bestColor = {0, 1, 0, 1};
  view.worstColor = {1, 0, 0, 1};
  s.Live(hud);
  s.bus->Fire(
      FareboltSignals::MultiplierChangeSignal{.ActiveMultiplier = 5, .WaitTime = 5, .StartMultiplier = 5});
  EXPECT_EQ(view.multiplierText.Get()->text, "X5.0");
  EXPECT_EQ(view.filler.Get()->color, view.bestColor);
  s.t.Seconds(2.5f);
  // The bounds are 0.05 to 0.55, so the test asks only that the bar is partly drained and does not
  // fix the curve.
  EXPECT_NEAR(view.filler.Get()->FillAmount(), 0.3f, 0.25f);  // draining
  s.bus->Fire(
      FareboltSignals::MultiplierChangeSignal{.ActiveMultiplier = 1, .WaitTime = 5, .StartMultiplier = 5});
  EXPECT_EQ(view.multiplierText.Get()->text, "X1.0");
  EXPECT_FLOAT_EQ(view.filler.Get()->FillAmount(), 1.0f);  // refilled, the old drain stopped
  // 1 of 5 is a share of 0.2, so red is 1 - 0.2 = 0.8 and green is 0.2.
  EXPECT_NEAR(view.filler.Get()->color.r, 0.8f, 1e-5f);
  EXPECT_NEAR(view.filler.Get()->color.g, 0.2f, 1e-5f);
  s.t.Seconds(5.1f);
  EXPECT_FLOAT_EQ(view.filler.Get()->FillAmount(), 0.0f);

  // The level's end: the clock stops and the box shrinks away.
  s.bus->Fire(
      FareboltSignals::MultiplierChangeSignal{.ActiveMultiplier = 3, .WaitTime = 5, .StartMultiplier = 5});
  s.t.Seconds(1.0f);
  s.bus->Fire(Qorvex::LevelCompleteSignal{});
  // Read right after the signal. The same value half a second later shows that the drain stopped
  // at once.
  const float left = view.filler.Get()->FillAmount();
  s.t.Seconds(0.5f);
  EXPECT_FLOAT_EQ(view.filler.Get()->FillAmount(), left);
  // The HUD object itself was set as `view.parent`, so it is the one that shrinks.
  EXPECT_FLOAT_EQ(hud.GetTransform().LocalScale().x, 0.0f);
  EXPECT_FALSE(view.multiplierText.Get()->IsActiveAndEnabled());
  EXPECT_FALSE(fill.ActiveSelf());
}

// In the order the levels create them: the main camera with its brain, the train camera, then the
// rig whose Start resets every camera's priority.
TEST(CamerasTest, TheTrainCameraShowsTheTrainThenTheRigGoesBackToThePlayer) {
  test::PlayScene s;
  engine::GameObject& train = s.Dormant("Train");
  train.AddComponent<CompartmentSpawner>();
  // The train goes live first. The test never hands it to the commuter camera, yet expects it as
  // the follow target below.
  s.Live(train);
  engine::GameObject& brainObject = s.Dormant("Main Camera");
  auto& brain = brainObject.AddComponent<engine::camera::CameraBrain>();
  // Differs from the 1.0 expected later, so the check shows that the running scripts changed it.
  brain.defaultBlendTime = 2.0f;
  engine::GameObject& commuterObject = s.Dormant("Train Camera");
  auto& commuter = commuterObject.AddComponent<Farebolt::Helper::CommuterCamera>();
  engine::GameObject& rig = s.Dormant("Cameras");
  auto& controller = rig.AddComponent<Farebolt::Managers::CameraControllerBase>();
  engine::GameObject& playerCam = s.Dormant("PlayerCam", &rig.GetTransform());
  engine::GameObject& trainCam = s.Dormant("TrainCam", &rig.GetTransform());
  engine::GameObject& spare = s.Dormant("Spare", &rig.GetTransform());
  spare.SetActive(false);
  auto& playerVirtual = playerCam.AddComponent<engine::camera::VirtualCamera>();
  controller.playerCam.Reset(&playerVirtual);
  auto& trainVirtual = trainCam.AddComponent<engine::camera::VirtualCamera>();
  auto& spareVirtual = spare.AddComponent<engine::camera::VirtualCamera>();
  commuter.brain.Reset(&brain);
  commuter.trainCam.Reset(&trainVirtual);
  s.Live(brainObject);
  s.Live(commuterObject);
  s.Live(rig);
  s.t.Frame();
  EXPECT_EQ(playerVirtual.priority, 1);
  EXPECT_EQ(spareVirtual.priority, 0);  // inactive cameras are collected too
  EXPECT_EQ(controller._allCams.size(), 3u);
  // The rig's Start gives the player camera 1 and the others 0, so the train camera must have its
  // 100 after that reset; otherwise the first frame would show the player.
  EXPECT_EQ(trainVirtual.priority, 100);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &trainVirtual);  // the first frame already shows the train
  EXPECT_FLOAT_EQ(brain.defaultBlendTime, 1.0f);
  EXPECT_EQ(trainVirtual.follow.Get(), &train.GetTransform());
  s.t.Seconds(1.05f);
  EXPECT_EQ(trainVirtual.priority, 0);
  // The priority has dropped, but the brain needs another frame to choose again; the player's 1 is
  // now the highest.
  s.t.Frame();
  EXPECT_EQ(brain.ActiveVirtualCamera(), &playerVirtual);

  // The win: the train camera takes the departure and keeps it.
  s.bus->Fire(Qorvex::LevelCompleteSignal{});
  // Well past the roughly one second after which the opening shot gave its priority back, so a
  // second hand-back would show here.
  s.t.Seconds(3.0f);
  EXPECT_EQ(trainVirtual.priority, 100);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &trainVirtual);
  EXPECT_EQ(trainVirtual.lookAt.Get(), &train.GetTransform());
}

struct ConfettiCase {
  const char* name;
  Farebolt::Managers::ConfettiManager::PlayConfettiEvent event;
  bool onComplete;
  bool onCrossed;
};

class ConfettiTest : public ::testing::TestWithParam<ConfettiCase> {};

TEST_P(ConfettiTest, PlaysOnTheSignalsItsSettingNames) {
  // A new scene for each signal, so confetti started by one cannot be taken for an answer to the
  // other.
  for (bool complete : {true, false}) {
    test::PlayScene s;
    engine::GameObject& go = s.Dormant("Confetti");
    auto& fx = go.AddComponent<engine::render::ParticleSystem>();
    // With this left on, the system could be playing before any signal, and the negative cases
    // would prove nothing.
    fx.playOnAwake = false;
    auto& manager = go.AddComponent<Farebolt::Managers::ConfettiManager>();
    manager.confetti.Reset(&fx);
    manager.playConfettiEvent = GetParam().event;
    s.Live(go);
    if (complete)
      s.bus->Fire<Qorvex::LevelCompleteSignal>();
    else
      s.bus->Fire<Qorvex::CrossedWinSignal>();
    EXPECT_EQ(fx.IsPlaying(), complete ? GetParam().onComplete : GetParam().onCrossed)
        << (complete ? "on complete" : "on crossed");
  }
}

using Event = Farebolt::Managers::ConfettiManager::PlayConfettiEvent;
INSTANTIATE_TEST_SUITE_P(Settings, ConfettiTest,
                         ::testing::Values(ConfettiCase{"CrossedWin", Event::CrossedWin, false, true},
                                           ConfettiCase{"LevelWin", Event::LevelWin, true, false},
                                           ConfettiCase{"Both", Event::Both, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
