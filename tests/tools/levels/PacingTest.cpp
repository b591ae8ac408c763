// The train's timetable of every shipped station level against its route: a commuter who walks the
// whole way without a stop (the route's length at the walking speed, the walkways' own speed added
// or taken off between their trigger nodes) reaches the platform while the compartment the level promises
// (x5, or x4 on the harder levels) still waits, with time to spare for the level's hazards, but not so much
// that dawdling still pays. The levels are loaded the way the game loads them; the table names each level's
// build index.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "game/session/GameSession.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/player/PlayerMover.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "support/TempFolder.h"
#include "tools/bot/LevelBot.h"

namespace {

namespace fs = std::filesystem;

struct Timetable {
  float walk = 0.0f;    // seconds from the first touch to the platform, without a stop
  float period = 0.0f;  // from one compartment's doors closing to the next one's
  float drop = 0.0f;    // how much lower each next compartment's multiplier is
};

// The walk along the route's points; a walkway carries the commuter from its starting trigger node
// (1: with him, 2: against him) to its ending one (0).
float WalkSeconds(const Qorvex::PathCreator::Path& path, const Farebolt::PlayerMover& mover) {
  float seconds = 0.0f, speed = mover.moveSpeed;
  const auto& nodes = path.Nodes();
  std::size_t next = 0;
  const auto& points = path.Positions();
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The follower switches speed when it passes a trigger node.
    while (next < nodes.size()) {
      const auto* node = dynamic_cast<const Qorvex::PathCreator::NodeComplex*>(nodes[next].Get());
      if (!node || glm::length(node->Position() - points[i - 1]) > glm::length(node->Position() - points[i]))
        break;
      if (node->isTrigger && node->triggerIndex == 1) speed = mover.moveSpeed + mover.elevatorSpeed;
      if (node->isTrigger && node->triggerIndex == 2) speed = mover.moveSpeed - mover.elevatorSpeed;
      if (node->isTrigger && node->triggerIndex == 0) speed = mover.moveSpeed;
      ++next;
    }
    seconds += glm::length(points[i] - points[i - 1]) / speed;
  }
  return seconds;
}

Timetable Measure(int buildIndex) {
  test::TempFolder data;
  engine::CommandLine line;
  line.headless = true;
  line.dataDir = data.Path().string();
  engine::Application app(line);
  engine::World& world = app.GetWorld();
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  Timetable t;
  if (!session.LoadLevel(buildIndex)) return t;
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60.0f);
  auto* mover = world.FindObjectOfType<Farebolt::PlayerMover>();
  auto* spawner = world.FindObjectOfType<Farebolt::End::CompartmentSpawner>();
  auto* follower = mover ? mover->follower.Get() : nullptr;
  auto* path = follower ? follower->path.Get() : nullptr;
  if (!path || !spawner) return t;
  auto* first = spawner->ActiveCompartment();
  if (!first) return t;
  t.walk = WalkSeconds(*path, *mover);
  // Each pulls in (moveTime), waits, and is boardable until its doors have closed.
  t.period = spawner->moveTime + spawner->waitTime + first->doorOpenTime;
  t.drop = spawner->decreaseBy;
  return t;
}

struct Row {
  int buildIndex;
  const char* scene;
  float best;  // the compartment a prompt, flawless run is meant to board
  float drop;  // 2: a train of x5, x3, x1
};

// x5 on the first levels and the breathers (Level5, Level10, Level15), x4 on the harder ones.
const Row kLevels[] = {
    {1, "Level1", 5, 2},   {2, "Level2", 5, 2},   {3, "Level3", 5, 2},   {5, "Level4", 4, 1},
    {6, "Level5", 5, 2},   {7, "Level6", 4, 1},   {8, "Level7", 5, 2},   {10, "Level8", 4, 1},
    {11, "Level9", 4, 1},  {12, "Level10", 5, 2}, {14, "Level11", 4, 1}, {15, "Level12", 4, 1},
    {16, "Level13", 4, 1}, {18, "Level14", 4, 1}, {19, "Level15", 5, 2},
};

// A flawless walk reaches the platform while the best compartment still waits, with time to spare
// for the level's hazards, but not so much that dawdling still pays; where the best is x4, the x5
// has gone before even a flawless walk could arrive.
TEST(Pacing, AFlawlessWalkCatchesTheBestCompartmentWithTimeForTheHazards) {
  constexpr float kFirstTouch = 10.0f / 60.0f;
  constexpr float kHazardTime = 2.0f;  // at least a wait at a gate
  for (const Row& row : kLevels) {
    SCOPED_TRACE(row.scene);
    ASSERT_EQ(Farebolt::Tools::SceneName(row.buildIndex), row.scene) << "the build list changed";
    const Timetable t = Measure(row.buildIndex);
    ASSERT_GT(t.walk, 10.0f) << "no route measured";
    EXPECT_EQ(t.drop, row.drop);
    const float before = (5.0f - row.best) / row.drop;  // compartments that leave before the best
    const float leaves = (before + 1.0f) * t.period;
    const float arrives = kFirstTouch + t.walk;
    const float slack = leaves - arrives;
    EXPECT_GE(slack, kHazardTime) << "walk " << t.walk << " s, x" << row.best << " leaves at " << leaves
                                  << " s";
    EXPECT_LT(slack, t.walk) << "the x" << row.best << " waits more than twice a flawless walk";
    if (before > 0.0f) {
      EXPECT_LT(before * t.period, arrives) << "the x5 waits for a flawless walk on a level meant for x4";
    }
  }
}

TEST(Pacing, EveryStationLevelIsInTheTable) {
  int stations = 0;
  for (int index = 1; index <= Farebolt::Tools::LevelCount(); ++index)
    if (Farebolt::Tools::SceneName(index).starts_with("Level")) ++stations;
  EXPECT_EQ(stations, static_cast<int>(std::size(kLevels)));
}

}  // namespace
