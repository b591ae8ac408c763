#pragma once
// demo::RunCounter: counts the program's runs in the preferences ("DEMO_RUNS"), which shows the
// store, its data folder and injection at work: the store comes from the project container.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace demo {

class RunCounter : public engine::Behaviour {
 public:
  void Construct(engine::Preferences& preferences) { preferences_ = &preferences; }

  void Awake() override {
    const int run = preferences_->GetInt("DEMO_RUNS", 0) + 1;
    preferences_->SetInt("DEMO_RUNS", run);
    engine::Log::Info("Demo: run {}", run);
  }

 private:
  engine::Preferences* preferences_ = nullptr;
};

}  // namespace demo
