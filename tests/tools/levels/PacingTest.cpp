// The train's timetable of every shipped station level against its route: a commuter who walks the
// whole way without a stop (the route's length at the walking speed, the walkways' own speed added
// or taken off between their trigger nodes) reaches the platform while the x5 compartment still
// waits, with time to spare for the level's hazards, but not so much that dawdling still pays. The
// levels are loaded the way the game loads them; the table names each level's build index.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/session/GameSession.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "support/TempFolder.h"
#include "tools/bot/LevelBot.h"

namespace {

namespace fs = std::filesystem;

struct Timetable {
  float walk = 0.0f;  // seconds from the first touch to the platform, without a stop
  float x5 = 0.0f;    // when the x5 compartment's doors have closed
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
  // The first pulls in (moveTime), waits, and is boardable until its doors have closed.
  t.x5 = spawner->moveTime + spawner->waitTime + first->doorOpenTime;
  return t;
}

struct Row {
  int buildIndex;
  const char* scene;
  float slackAtLeast;  // seconds the x5 compartment waits beyond a flawless walk
  float slackAtMost;
};

// Time for the hazards: at least enough to wait out a gate or a crossing, at most enough for a few.
// Where the close calls give the board ride (Level8, Level13) the ride carries the commuter faster
// than walking, so the walk alone may even miss the x5: a flawless run rides.
const Row kLevels[] = {
    {1, "Level1", 3, 10},   {2, "Level2", 3, 10},   {3, "Level3", 3, 10},   {5, "Level4", 3, 10},
    {6, "Level5", 3, 10},   {7, "Level6", 3, 10},   {8, "Level7", 3, 10},   {10, "Level8", -4, 3},
    {11, "Level9", 3, 10},  {12, "Level10", 3, 10}, {14, "Level11", 3, 10}, {15, "Level12", 3, 10},
    {16, "Level13", -4, 3}, {18, "Level14", 3, 12}, {19, "Level15", 3, 10},
};

TEST(Pacing, AFlawlessWalkCatchesTheFirstCompartmentWithTimeForTheHazards) {
  for (const Row& row : kLevels) {
    SCOPED_TRACE(row.scene);
    ASSERT_EQ(Farebolt::Tools::SceneName(row.buildIndex), row.scene) << "the build list changed";
    const Timetable t = Measure(row.buildIndex);
    ASSERT_GT(t.walk, 10.0f) << "no route measured";
    const float firstTouch = 10.0f / 60.0f;
    const float slack = t.x5 - (firstTouch + t.walk);
    EXPECT_GE(slack, row.slackAtLeast) << "walk " << t.walk << " s, x5 leaves at " << t.x5 << " s";
    EXPECT_LE(slack, row.slackAtMost) << "walk " << t.walk << " s, x5 leaves at " << t.x5 << " s";
    EXPECT_LT(slack, t.walk / 2) << "the x5 compartment waits half as long again as a flawless walk";
  }
}

TEST(Pacing, EveryStationLevelIsInTheTable) {
  int stations = 0;
  for (int index = 1; index <= Farebolt::Tools::LevelCount(); ++index)
    if (Farebolt::Tools::SceneName(index).starts_with("Level")) ++stations;
  EXPECT_EQ(stations, static_cast<int>(std::size(kLevels)));
}

}  // namespace
