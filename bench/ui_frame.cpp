// Heap allocations of a steady frame of the in-level UI: the HUD's score counting up (a new count-up
// every quarter second, so two overlap at times) while ten score popups are always in flight on a
// ring of ten texts (one every nine frames, each 1.5 s long).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "support/SteadyFrames.h"
#include "ui/UiTypes.h"
#include "ui/hud/GameUI.h"
#include "ui/overlays/GamePopupUI.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPopupSlots = 10;

// What the level does while it runs: points every 15 frames, a popup every 9.
struct Driver : engine::Behaviour {
  Qorvex::StorageManager* storage = nullptr;
  engine::signals::SignalBus* bus = nullptr;
  bool scores = true;
  bool popups = true;
  int frame = 0;
  void Update() override {
    ++frame;
    if (scores && frame % 15 == 0) storage->SetCurrentScore(storage->CurrentScore() + 7);
    if (popups && frame % 9 == 0) {
      bus->Fire(Qorvex::GamePopupSignal{
          .WorldPosition = {540.0f, 900.0f, 0.0f}, .Message = "+7", .TextColor = engine::Color::White()});
    }
  }
};

void BM_UiSteadyFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::signals::SignalBus bus;  // before the world: its objects unsubscribe when it goes
  bus.DeclareSignal<Qorvex::ScoreUpdateSignal>();
  bus.DeclareSignal<Qorvex::EntityUpdateSignal>();
  bus.DeclareSignal<Qorvex::ProgressUpdateSignal>();
  bus.DeclareSignal<Qorvex::LevelStartSignal>();
  bus.DeclareSignal<Qorvex::LevelCompleteSignal>();
  bus.DeclareSignal<Qorvex::GamePopupSignal>();
  engine::Preferences preferences;
  Qorvex::StorageManager storage;
  storage.Construct(bus, preferences);
  Qorvex::GameSettings settings;
  engine::World world;
  Farebolt::UI::RegisterUiTypes(world.Module<engine::Assets>().Types());

  engine::di::Container container(world);
  container.BindInstance(bus);
  container.BindInstance(storage);
  container.BindInstance(settings);

  engine::GameObject& hudObject = world.CreateObject("HUD", {.dormant = true});
  auto& hud = hudObject.AddComponent<Qorvex::GameUI>();
  hud.gameView = &hudObject.AddComponent<engine::ui::View>();
  engine::GameObject& score = world.CreateObject("Score", {.dormant = true});
  score.GetTransform().SetParent(&hudObject.GetTransform(), false);
  hud.scoreText = &score.AddComponent<engine::ui::Text>();

  engine::GameObject& popupObject = world.CreateObject("Popups", {.dormant = true});
  auto& popups = popupObject.AddComponent<Qorvex::GamePopupUI>();
  for (int i = 0; i < kPopupSlots; ++i) {
    engine::GameObject& slot = world.CreateObject("Popup" + std::to_string(i), {.dormant = true});
    slot.GetTransform().SetParent(&popupObject.GetTransform(), false);
    popups.popupCgs.emplace_back(&slot.AddComponent<engine::ui::CanvasGroup>());
    popups.popupTexts.emplace_back(&slot.AddComponent<engine::ui::Text>());
  }
  for (engine::GameObject* root : {&hudObject, &popupObject}) {
    container.InjectGameObject(*root);
    world.Awaken(*root);
  }
  auto& driver = world.CreateObject("Driver").AddComponent<Driver>();
  driver.storage = &storage;
  driver.bus = &bus;
  driver.scores = state.range(0) != 2;  // 0: both, 1: the count-up alone, 2: the popups alone
  driver.popups = state.range(0) != 1;

  // Warm-up: 5 s, so the ring has cycled several times and every pool has reached its size.
  const double allocationsPerFrame = bench::StepSteadyFrames(state, world, kDt, 300);
  benchmark::DoNotOptimize(hud.Score());
  state.counters["allocations_per_frame"] = allocationsPerFrame;
  state.counters["score_shown"] = hud.Score();
}
BENCHMARK(BM_UiSteadyFrame)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
