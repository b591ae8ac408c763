// "A steady frame allocates nothing", on a shipped level played as the game plays it: the level bot
// records a hesitant run of level 1 (long enough to walk on well after the train's second
// compartment came), which is then replayed with a counting operator new on. Once the level runs
// (the start of play is reported once, to analytics, and allocates) and its first compartment
// stands open at the platform, its frames are watched up to a while after the next compartment
// pulled in: no frame may make a heap allocation, the ones where the doors close, the compartment
// leaves and the next one (from the spawner's pool) pulls in included. The watch begins once the
// commuter is past the level's gate as well: walking into its zones is the most the physics has had
// to hold at once, and its stores grow to that the first time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "game/session/GameSession.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/obstacles/ObstacleGate.h"
#include "gameplay/player/PlayerMover.h"
#include "support/TempFolder.h"
#include "tools/bot/LevelBot.h"

namespace {

constexpr int kLevel = 1;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;  // after the level started and the first compartment opened
constexpr int kAfterSpawnFrames = 240;

// Level 1 runs straight along +z: the commuter is past its gates once he is further along than
// any of them (the gate's zones are behind him: touching them first grows the contact store).
bool PastTheGates(engine::World& world) {
  auto* mover = world.FindObjectOfType<Farebolt::PlayerMover>();
  if (!mover) return false;
  for (auto* gate : world.FindObjectsOfType<Farebolt::Obstacles::ObstacleGate>())
    if (gate->GetTransform().Position().z + 3.0f > mover->GetTransform().Position().z) return false;
  return true;
}

TEST(RealLevelAllocationTest, SteadyFramesOfAShippedLevelMakeNoHeapAllocation) {
  // The checkout's content, as for the game run from it.
  setenv("FAREBOLT_CONTENT_DIR", FAREBOLT_SOURCE_DIR "/content", 0);
  test::TempFolder folder;
  Farebolt::Tools::BotOptions options;
  options.policy = Farebolt::Tools::BotPolicy::Hesitant;
  options.recording = folder.Path() / "level.txt";
  ASSERT_EQ(Farebolt::Tools::PlayLevel(kLevel, options).outcome, "Complete");
  auto recording = engine::PointerRecording::Load(options.recording);
  ASSERT_TRUE(recording);

  engine::LogCapture log;
  engine::CommandLine line;
  line.headless = true;
  line.dataDir = (folder.Path() / "data").string();
  engine::Application app(line);
  engine::World& world = app.GetWorld();
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  ASSERT_TRUE(session.LoadLevel(kLevel));
  auto* spawner = world.FindObjectOfType<Farebolt::End::CompartmentSpawner>(true);
  ASSERT_NE(spawner, nullptr);

  const void* lastActive = nullptr;
  int settle = -1;
  int watched = 0;
  int afterSpawn = -1;  // frames left to watch once a compartment pulled in
  std::ostringstream faults;
  for (int frame = 0; frame < 7200 && !session.Outcome() && afterSpawn != 0; ++frame) {
    std::uint64_t allocations = 0;
    {
      alloctest::CountAllocations count;
      world.Step(kFrame);
      allocations = count.Count();
    }
    const void* active = spawner->ActiveCompartment();
    const bool changed = active != lastActive;
    lastActive = active;
    if (settle < 0) {
      const auto* first = spawner->ActiveCompartment();
      if (session.State() == Qorvex::GameState::Running && first && first->IsReady() && PastTheGates(world))
        settle = kSettleFrames;
      continue;
    }
    if (settle > 0) {
      --settle;
      continue;
    }
    if (session.Outcome()) break;
    ++watched;
    if (changed && afterSpawn < 0) afterSpawn = kAfterSpawnFrames;
    if (afterSpawn > 0) --afterSpawn;
    if (allocations > 0) faults << "frame " << frame << ": " << allocations << " allocations\n";
  }
  EXPECT_GT(watched, 600) << "the level ended before enough of its frames were watched";
  EXPECT_EQ(afterSpawn, 0) << "the level ended before the next compartment pulled in";
  EXPECT_EQ(faults.str(), "");
}

}  // namespace
