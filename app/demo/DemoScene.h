#pragma once
// demo::BuildDemoScene: the little scene the executable runs until the game's own scenes exist:
// three objects orbiting the origin, a ticker that starts after half a second and then ticks every
// second, and a counter that the ticks raise. It also counts the runs in the preferences ("DEMO_RUNS"),
// which shows the store and its data folder at work across runs.
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"

namespace demo {

class Counter;

struct DemoScene {
  Counter* counter = nullptr;
  int run = 0;  // this run's number, from the preferences
};

DemoScene BuildDemoScene(engine::World& world, engine::Preferences& preferences);

}  // namespace demo
