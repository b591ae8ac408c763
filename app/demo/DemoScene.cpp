/*
 * Builds a small scene in the given world: it raises the run number kept in the preferences, then
 * hangs orbiters and a ticker under one root object that carries the counter. The returned struct
 * only points at that counter, so the pointer is good only while the component lives.
 */
#include "demo/DemoScene.h"

#include "demo/Counter.h"
#include "demo/Orbiter.h"
#include "demo/Ticker.h"
#include "engine/core/Log.h"

namespace demo {

namespace {
constexpr const char* kRunsKey = "DEMO_RUNS";
constexpr int kOrbiters = 3;
}  // namespace

DemoScene BuildDemoScene(engine::World& world, engine::Preferences& preferences) {
  DemoScene scene;
  scene.run = preferences.GetInt(kRunsKey, 0) + 1;
  preferences.SetInt(kRunsKey, scene.run);

  engine::GameObject& root = world.CreateObject("Demo");
  for (int i = 0; i < kOrbiters; ++i) {
    auto& orbiter = world.CreateObject("Orbiter " + std::to_string(i + 1), {.parent = &root.GetTransform()})
                        .AddComponent<Orbiter>();
    orbiter.radius = 1.0f + static_cast<float>(i);
    orbiter.angle = world.GetRandom().Range(0.0f, 360.0f);
    // With i from 0 to 2 the radii are 1, 2 and 3 and the speeds 45, 90 and 135 degrees a second.
    orbiter.degreesPerSecond = 45.0f * static_cast<float>(i + 1);
  }

  auto& counter = root.AddComponent<Counter>();
  counter.logEvery = 5;
  auto& ticker = world.CreateObject("Ticker", {.parent = &root.GetTransform()}).AddComponent<Ticker>();
  ticker.delay = 0.5f;
  ticker.period = 1.0f;
  ticker.onTick = [&counter] { counter.Add(); };
  scene.counter = &counter;

  engine::Log::Info("Demo: run {}", scene.run);
  return scene;
}

}  // namespace demo
