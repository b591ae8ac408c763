// The boot, in process and headless: composing the game (types, project container, keeper), loading the
// boot scene and stepping 1/60 s frames until the first frame of the level scene has run. Measures the
// work of booting, not the splash's length (headless frames do not wait for the clock).
//   BM_BootToLevel/0   with the splash (2.5 s of game time, 150 frames, then the 1 s wait)
//   BM_BootToLevel/1   --skip-splash (the load starts on the first frame, 0.05 s wait)
// The counter gives the frames it took. The whole-process figure (exec to the level's first frame) is
// measured from outside the process; see docs/framework.md.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WorldWiring.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "game/session/GameSession.h"

namespace {

struct ScratchFolder {
  ScratchFolder() {
    char pattern[] = "/tmp/farebolt-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_BootToLevel(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const bool skipSplash = state.range(0) != 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    ScratchFolder data;
    engine::Preferences preferences;
    engine::World world;
    engine::WireWorld(world, &preferences);
    Farebolt::Session::GameSession session(world, preferences, engine::DataFolder(data.path));
    session.Compose();
    bool levelActive = false;
    world.Module<engine::SceneManager>().OnActiveSceneChanged(
        [&levelActive](engine::Scene& next) { levelActive = levelActive || next.BuildIndex() > 0; });
    if (!session.Boot(skipSplash)) state.SkipWithError("the boot scene did not load");
    frames = 0;
    while (!levelActive && frames < 1000) {
      world.Step(1.0f / 60.0f);
      ++frames;
    }
    world.Step(1.0f / 60.0f);  // the level's first frame
    ++frames;
    if (!levelActive) state.SkipWithError("the level never became active");
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BootToLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
