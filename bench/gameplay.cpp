// The game's own frame, through the same composition as the executable (GameSession):
//   BM_TestLevelToComplete   the test level headless, from the first press to the completion, with
//                            the won recording: game time / wall time (counter game_per_wall; goal
//                            at least 1,000)
//   BM_WalkWith20Commuters   heap allocations per steady frame (counter allocs_per_frame; goal 0) while
//                            the character walks with 20 commuters walking to and fro beside the path;
//                            /0 the walk alone, /1 with the level's periodic events (footsteps, train)
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContexts.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/pointer/ScriptedPointer.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"
#include "game/session/GameSession.h"
#include "gameplay/obstacles/MoveableObject.h"
#include "gameplay/player/PlayerMover.h"
#include "support/SteadyFrames.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One run of the game over its own world and a scratch data folder.
struct Run {
  Run() {
    std::filesystem::create_directories(folder);
    engine::WireWorld(world, &preferences);
    world.Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
    world.GetRandom().Seed(24301);
    session.Compose();
  }
  ~Run() { std::filesystem::remove_all(folder); }

  engine::LogCapture log;  // the level's log lines are not what is measured
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("farebolt-bench-gameplay-" + std::to_string(::getpid()));
  engine::Preferences preferences;
  engine::World world;
  Farebolt::Session::GameSession session{world, preferences, engine::DataFolder(folder)};
};

void BM_TestLevelToComplete(benchmark::State& state) {
  double gameTime = 0.0, wallTime = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    auto recording =
        engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/gameplay/play/data/TestLevelWin.txt");
    if (!recording) {
      state.SkipWithError("no recording");
      return;
    }
    run->world.Module<engine::Input>().PlayBack(std::move(*recording));
    run->session.LoadScene("TestLevel");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double startGame = run->world.GetTime().GameTimePrecise();
    for (int i = 0; i < 7200 && !run->session.Outcome(); ++i) run->world.Step(kDt);
    wallTime += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameTime += run->world.GetTime().GameTimePrecise() - startGame;
    if (run->session.Outcome() != Qorvex::GameState::Complete)
      state.SkipWithError("the level did not complete");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["game_s"] = gameTime / static_cast<double>(state.iterations());
  state.counters["game_per_wall"] = wallTime > 0.0 ? gameTime / wallTime : 0.0;
}
BENCHMARK(BM_TestLevelToComplete)->Unit(benchmark::kMillisecond)->Iterations(5);

bool StartsWith(std::string_view name, std::string_view prefix) {
  return name.substr(0, prefix.size()) == prefix;
}

// state.range(0): 1 with the level's periodic events (footstep sounds, the train's compartments
// coming and going), 0 the walk and the commuters alone.
void BM_WalkWith20Commuters(benchmark::State& state) {
  const bool events = state.range(0) != 0;
  Run run;
  run.session.LoadScene("TestLevel");
  engine::World& world = run.world;
  // Only the walk and the commuters: the hazards and pickups of the level are switched off, and the
  // route runs on far past the platform.
  engine::Scene* level = world.ActiveScene();
  for (engine::GameObject* root : level->Roots()) {
    const std::string& name = root->Name();
    for (std::string_view off :
         {"Gate", "SpawnMover", "GateQueue", "Glove", "Punched", "Close Call", "Knocked"})
      if (StartsWith(name, off)) root->SetActive(false);
    if (name == "Player" && !events)
      if (auto* mover = root->GetComponent<Farebolt::PlayerMover>()) mover->footStep = nullptr;
    if (name == "Train" && !events) root->SetActive(false);
    if (name == "Path")
      if (engine::Transform* last = root->GetTransform().Find("End 5/Last"))
        last->SetPosition({0, 0, 100000});
  }
  auto commuter = world.Module<engine::Assets>().Load<engine::Template>("templates/Commuter");
  engine::di::Container& container = *world.Module<engine::di::SceneContexts>().ForScene(*level);
  auto& tweens = world.Module<engine::TweenManager>();
  for (int i = 0; i < 20; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const engine::Vector3 from{side * 8.0f, 0.0f, 4.0f + 3.0f * static_cast<float>(i)};
    engine::GameObject& copy = container.Instantiate([&]() -> engine::GameObject& {
      return engine::Instantiate(*commuter, {.scene = level, .position = from, .dormant = true});
    });
    if (auto* walker = copy.GetComponent<Farebolt::Helper::MoveableObject>()) walker->StartMove();
    tweens.Move(copy.GetTransform(), from + engine::Vector3(-side * 4.0f, 0.0f, 0.0f), 2.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Module<engine::Input>().UseSource<engine::ScriptedPointer>().Press({540, 960});
  const double perFrame = bench::StepSteadyFrames(state, world, kDt, 240);
  state.counters["allocs_per_frame"] = perFrame;
  if (run.session.Outcome()) state.SkipWithError("the walk ended (fail or complete) during the measure");
}
BENCHMARK(BM_WalkWith20Commuters)->Arg(1)->Arg(0)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
