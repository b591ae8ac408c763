#pragma once
// Tervalo::Analytics::Bootstrap::FBAnalytics: a component kept for scenes that carry it; the social
// SDK is started by AnalyticsInitializer, so its creation step, its initialisation callback and its
// pause handler do nothing.
#include "engine/core/Behaviour.h"

namespace Tervalo::Analytics::Bootstrap {

class FBAnalytics : public engine::Behaviour {
 public:
  void FbInitCallback() {}
  void OnApplicationPause(bool /*pauseStatus*/) {}

 protected:
  void Awake() override {}
};

}  // namespace Tervalo::Analytics::Bootstrap
