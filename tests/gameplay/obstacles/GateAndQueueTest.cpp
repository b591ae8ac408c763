// The gate's rhythm and colliders, the crossing commuters' spawner, and the queue at a gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/alerts/AlertIndicator.h"
#include "gameplay/obstacles/GateQueue.h"
#include "gameplay/obstacles/NpcMoveable.h"
#include "gameplay/obstacles/ObstacleGate.h"
#include "gameplay/obstacles/SpawnMover.h"
#include "gameplay/obstacles/WaitingNpc.h"
#include "gameplay/support/PlayScene.h"

namespace {

using Farebolt::Helper::AlertIndicator;
using Farebolt::Helper::GateQueue;
using Farebolt::Helper::NpcMoveable;
using Farebolt::Helper::SpawnMover;
using Farebolt::Helper::WaitingNpc;
using Farebolt::Obstacles::ObstacleGate;

struct Gate {
  ObstacleGate* gate;
  engine::BoxCollider* left;
  engine::BoxCollider* right;
};

Gate MakeGate(test::PlayScene& s, bool withDoors = true) {
  engine::GameObject& root = s.Dormant("Gate");
  auto& gate = root.AddComponent<ObstacleGate>();
  auto& lights = root.AddComponent<AlertIndicator>();
  engine::GameObject& lamp = s.Dormant("Lamp", &root.GetTransform());
  lights.indicatorRenderers.emplace_back(&lamp.AddComponent<engine::render::MeshRenderer>());
  gate.alertIndicator.Reset(&lights);
  Gate made{&gate, nullptr, nullptr};
  if (withDoors) {
    engine::GameObject& l = s.Dormant("DoorLeft", &root.GetTransform());
    engine::GameObject& r = s.Dormant("DoorRight", &root.GetTransform());
    made.left = &l.AddComponent<engine::BoxCollider>();
    made.right = &r.AddComponent<engine::BoxCollider>();
    gate.doorLeft.Reset(&l.GetTransform());
    gate.doorRight.Reset(&r.GetTransform());
    gate.doorLeftCloseRotation = {0, -90, 0};
    gate.doorRightCloseRotation = {0, 90, 0};
  }
  s.Live(root);
  return made;
}

class GateRhythmTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(GateRhythmTest, FirstOpensWithinItsWindowThenSwitchesEverySwapDelayDeadlyUntilFullyOpen) {
  test::PlayScene s;
  s.World().GetRandom().Seed(GetParam());
  Gate g = MakeGate(s);
  EXPECT_FLOAT_EQ(g.gate->_alertDelay, 0.0f);
  s.t.Frame();
  EXPECT_FLOAT_EQ(g.gate->_alertDelay, 3.0f * 0.66f);
  // The first swap opens it between 1 and 3 s after the start.
  ASSERT_TRUE(s.t.Until([&] { return g.gate->IsOpen(); }, 4 * 60));
  const float opened = s.World().GetTime().GameTime();
  EXPECT_GE(opened, 1.0f - 1e-3f);
  EXPECT_LE(opened, 3.0f + 2.0f / 60.0f);
  // Deadly through the swing, passable from its end until the next change.
  EXPECT_TRUE(g.left->Enabled());
  s.t.Seconds(0.45f);
  EXPECT_TRUE(g.left->Enabled() && g.right->Enabled());
  s.t.Seconds(0.1f);
  EXPECT_FALSE(g.left->Enabled() || g.right->Enabled());
  EXPECT_NEAR(g.gate->doorLeft.Get()->LocalEulerAngles().y, 270.0f, 0.5f);
  ASSERT_TRUE(s.t.Until([&] { return !g.gate->IsOpen(); }, 4 * 60));
  EXPECT_NEAR(s.World().GetTime().GameTime() - opened, 3.0f, 2.0f / 60.0f);
  EXPECT_TRUE(g.left->Enabled() && g.right->Enabled());  // at once, before the doors have moved
  ASSERT_TRUE(s.t.Until([&] { return g.gate->IsOpen(); }, 4 * 60));
  EXPECT_NEAR(s.World().GetTime().GameTime() - opened, 6.0f, 2.0f / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GateRhythmTest, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

TEST(GateTest, TheLightsTakeTheStateColourAndBlinkThroughTheLastThirdOfIt) {
  test::PlayScene s;
  Gate g = MakeGate(s);
  s.t.Frames(3);
  auto& lights = *g.gate->alertIndicator.Get();
  EXPECT_EQ(lights.LampColor(0), lights.inactiveColor);
  g.gate->CancelInvoke();
  g.gate->OpenGate();
  s.t.Frames(2);
  EXPECT_EQ(lights.LampColor(0), lights.activeColor);
  s.t.Seconds(1.9f);  // before 1.98 s: still the state's colour
  EXPECT_EQ(lights.LampColor(0), lights.activeColor);
  s.t.Seconds(0.3f);  // inside the first leg: on the way to white
  EXPECT_GT(lights.LampColor(0).r, 0.2f);
  s.t.Seconds(1.0f);  // four legs of 0.255 s are over
  EXPECT_EQ(lights.LampColor(0), lights.activeColor);
}

TEST(GateTest, AGateWithoutDoorsOnlySwitchesItsColours) {
  test::PlayScene s;
  Gate g = MakeGate(s, /*withDoors=*/false);
  s.t.Frame();
  g.gate->OpenGate();
  s.t.Frames(2);
  EXPECT_EQ(g.gate->alertIndicator.Get()->LampColor(0), g.gate->alertIndicator.Get()->activeColor);
  EXPECT_FALSE(g.gate->IsOpen());  // nothing swung, so it is not passable
  g.gate->CloseGate();             // nothing happens at all
  s.t.Frames(2);
  EXPECT_EQ(g.gate->alertIndicator.Get()->LampColor(0), g.gate->alertIndicator.Get()->activeColor);
}

// ---- crossing commuters ----

SpawnMover& MakeSpawner(test::PlayScene& s, engine::Vector2 delays, engine::Vector2 speeds) {
  auto [walker, original] = s.MakeTemplate("Walker");
  original->AddComponent<NpcMoveable>();
  engine::GameObject& root = s.Dormant("Spawner");
  auto& mover = root.AddComponent<SpawnMover>();
  mover.moveableTemplate = walker;
  auto point = [&](const char* name, engine::Vector3 at) {
    engine::GameObject& p = s.Dormant(name, &root.GetTransform());
    p.GetTransform().SetPosition(at);
    return engine::Ref<engine::Transform>(&p.GetTransform());
  };
  mover.spawnPoint = point("Spawn", {-6, 0, 0});
  mover.pausePoint = point("Pause", {0, 0, 0});
  mover.despawnPoint = point("Despawn", {6, 0, 0});
  mover.spawnDelayRange = delays;
  mover.moveSpeedRange = speeds;
  s.Live(root);
  return mover;
}

class SpawnIntervalTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SpawnIntervalTest, IntervalSpeedAndScatterStayInTheirRanges) {
  test::PlayScene s;
  s.World().GetRandom().Seed(GetParam());
  SpawnMover& mover = MakeSpawner(s, {1, 3}, {2, 4});
  s.t.Frame();
  EXPECT_GE(mover.SpawnInterval(), 1.0f);
  EXPECT_LE(mover.SpawnInterval(), 3.0f);
  ASSERT_EQ(mover.AliveCount(), 1);
  auto* first = mover._spawnedMoveables.front().Get();
  // Spawned within the scatter radius of the spawn point, walking towards the pause point.
  const engine::Vector3 start = first->GetTransform().Position();
  s.t.Frame();
  const engine::Vector3 next = first->GetTransform().Position();
  const float speed = glm::length(next - start) * 60.0f;
  EXPECT_GE(speed, 2.0f - 0.05f);
  EXPECT_LE(speed, 4.0f + 0.05f);
  EXPECT_LE(glm::length(engine::Vector3(start.x + 6.0f, 0.0f, start.z)), mover.spawnDespawnSpread + 0.2f);
  // The next commuter comes one interval after the first.
  const float interval = mover.SpawnInterval();
  s.t.Seconds(interval - 3.0f / 60.0f);
  EXPECT_EQ(static_cast<int>(mover._spawnedMoveables.size()), 1);
  s.t.Seconds(4.0f / 60.0f);
  EXPECT_EQ(static_cast<int>(mover._spawnedMoveables.size()), 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpawnIntervalTest, ::testing::Values(3u, 11u, 2024u, 77777u));

TEST(SpawnMoverTest, AboutFourCommutersAreAliveWithTwoSecondsBetweenThem) {
  test::PlayScene s;
  // Interval 2, 3 s to the pause point (6 units at 2), 2 s of pause, 3 s to the exit.
  SpawnMover& mover = MakeSpawner(s, {2, 2}, {2, 2});
  mover.spawnDespawnSpread = 0.0f;
  s.t.Seconds(20.0f);
  int lowest = 100, highest = 0;
  for (int i = 0; i < 240; ++i) {
    s.t.Frame();
    lowest = std::min(lowest, mover.AliveCount());
    highest = std::max(highest, mover.AliveCount());
  }
  EXPECT_GE(lowest, 3);
  EXPECT_LE(highest, 5);
  EXPECT_EQ(static_cast<int>(mover._spawnedMoveables.size()), mover.AliveCount());  // the gone are removed
}

// Walkers that reach the exit are parked and walk again: a minute of crossings copies none after
// the start, and every walker out is active and on its way.
TEST(SpawnMoverTest, WalkersAreCopiedAtTheStartAndReusedAfterThat) {
  test::PlayScene s;
  SpawnMover& mover = MakeSpawner(s, {2, 2}, {2, 2});
  s.t.Frame();
  const int copied = mover.CopiedCount();
  EXPECT_GE(copied, 4);  // enough for the four or five out at once
  s.t.Seconds(60.0f);
  EXPECT_EQ(mover.CopiedCount(), copied);
  EXPECT_GE(mover.AliveCount(), 3);
  for (const auto& walker : mover._spawnedMoveables) {
    if (walker.Get()) {
      EXPECT_TRUE(walker->GetGameObject().ActiveInHierarchy());
    }
  }
}

TEST(SpawnMoverTest, ACommuterDestroyedWhilePausedTakesItsTimerWithIt) {
  test::PlayScene s;
  SpawnMover& mover = MakeSpawner(s, {10, 10}, {6, 6});
  s.t.Seconds(1.5f);  // at the pause point after 1 s
  auto* first = mover._spawnedMoveables.front().Get();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->GetTransform().Position().x, 0.0f, 1e-3f);
  s.World().Destroy(first->GetGameObject());
  s.t.Seconds(3.0f);  // its walk to the exit would have begun: nothing runs on the freed walker
  EXPECT_EQ(mover.AliveCount(), 0);
}

// ---- the queue ----

class GateQueueTest : public ::testing::Test {
 protected:
  void Build(int places) {
    auto [npc, original] = s.MakeTemplate("Waiting");
    original->AddComponent<WaitingNpc>();
    engine::GameObject& root = s.Dormant("Queue");
    queue = &root.AddComponent<GateQueue>();
    queue->waitingNpcTemplate = npc;
    for (int i = 0; i < places; ++i) {
      engine::GameObject& p = s.Dormant("Place", &root.GetTransform());
      p.GetTransform().SetPosition({2.0f + i, 0, 0});
      queue->waitingQueue.emplace_back(&p.GetTransform());
    }
    engine::GameObject& t = s.Dormant("Target", &root.GetTransform());
    t.GetTransform().SetPosition({1, 0, 0});
    queue->target.Reset(&t.GetTransform());
    engine::GameObject& e = s.Dormant("Exit", &root.GetTransform());
    e.GetTransform().SetPosition({-5, 0, 0});
    queue->offscreens.emplace_back(&e.GetTransform());
    queue->moveSpeed = 10.0f;
    s.Live(root);
    s.t.Frame();
  }
  WaitingNpc* At(int i) { return queue->_npcs[static_cast<std::size_t>(i)].Get(); }

  test::PlayScene s;
  GateQueue* queue = nullptr;
};

TEST_F(GateQueueTest, NothingMovesBeforeActivationThenTheFrontLeavesAndTheRestMoveUp) {
  Build(3);
  ASSERT_EQ(queue->_npcs.size(), 3u);
  engine::Ref<WaitingNpc> front(At(0));
  WaitingNpc* second = At(1);
  WaitingNpc* third = At(2);
  EXPECT_EQ(third->Index(), 2);
  EXPECT_EQ(third->GetTransform().Parent(), &queue->GetTransform());
  s.t.Seconds(5.0f);
  EXPECT_EQ(queue->_npcs.size(), 3u);  // not active yet

  queue->Activate();
  s.t.Seconds(2.95f);
  EXPECT_FALSE(queue->Advancing());
  s.t.Seconds(0.1f);
  ASSERT_TRUE(queue->Advancing());
  const float began = s.World().GetTime().GameTime();
  EXPECT_EQ(queue->_npcs.size(), 2u);
  EXPECT_EQ(At(0), second);
  // 0.2 s later the second walks to place 0, 0.2 s after that the third to place 1.
  s.t.Seconds(0.15f);
  EXPECT_EQ(second->Index(), 1);
  s.t.Seconds(0.1f);
  EXPECT_EQ(second->Index(), 0);
  EXPECT_EQ(third->Index(), 2);
  s.t.Seconds(0.2f);
  EXPECT_EQ(third->Index(), 1);
  s.t.Seconds(0.5f);
  EXPECT_NEAR(second->GetTransform().Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(third->GetTransform().Position().x, 3.0f, 1e-3f);
  EXPECT_FALSE(queue->Advancing());
  EXPECT_EQ(front.Get(), nullptr);  // the front walked through the gate and off: destroyed
  // The next advance starts gateTimer after the end of this one: about 3.6 s after this one began.
  ASSERT_TRUE(s.t.Until([&] { return queue->Advancing(); }, 5 * 60));
  EXPECT_NEAR(s.World().GetTime().GameTime() - began, 3.6f, 0.05f);
}

TEST_F(GateQueueTest, TheFrontCommuterReachesTheGateThenAnExitAndIsDestroyed) {
  Build(1);
  engine::Ref<WaitingNpc> front(At(0));
  queue->Activate();
  s.t.Seconds(3.05f);
  ASSERT_TRUE(front.Get());
  s.t.Seconds(1.0f);
  EXPECT_EQ(front.Get(), nullptr);
  // An emptied queue never advances again and stays marked as advancing.
  s.t.Seconds(4.0f);
  EXPECT_TRUE(queue->_npcs.empty());
  EXPECT_TRUE(queue->Advancing());
}

TEST_F(GateQueueTest, AGoneFrontCommuterLeavesItsEntryAndNobodyWalksToTheGate) {
  Build(3);
  WaitingNpc* second = At(1);
  s.World().Destroy(At(0)->GetGameObject());
  s.t.Frame();
  queue->Activate();
  s.t.Seconds(4.0f);
  EXPECT_EQ(queue->_npcs.size(), 3u);  // the empty entry stays in front
  EXPECT_EQ(second->Index(), 1);       // and the others keep their places
  EXPECT_NEAR(second->GetTransform().Position().x, 3.0f, 1e-3f);
  s.t.Seconds(4.0f);
  EXPECT_EQ(queue->_npcs.size(), 3u);
}

}  // namespace
