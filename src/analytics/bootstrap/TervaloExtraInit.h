#pragma once
// Qorvex::TervaloExtraInit: a component kept for scenes that carry it; the analytics and the social
// SDK are started by AnalyticsInitializer, so all of its steps do nothing.
#include "engine/core/Behaviour.h"

namespace Qorvex {

class TervaloExtraInit : public engine::Behaviour {
 public:
  void InitializeFacebook() {}
  void FacebookInitCallback() {}

 protected:
  void Awake() override {}
};

}  // namespace Qorvex
