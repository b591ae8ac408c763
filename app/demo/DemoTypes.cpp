/*
 * Enters demo components in the type registry under string names, each with its base type and the
 * fields it exposes. Run-time state such as Pulser's pulses is not exposed.
 */
#include "demo/DemoTypes.h"

#include "demo/Counter.h"
#include "demo/Orbiter.h"
#include "demo/Pulser.h"
#include "demo/RunCounter.h"
#include "demo/Ticker.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"

namespace demo {

void RegisterDemoTypes(engine::reflect::TypeRegistry& types) {
  types.Component<Counter>("Counter").Base<engine::Component>().Field("logEvery", &Counter::logEvery);
  types.Component<Orbiter>("Orbiter")
      .Base<engine::Behaviour>()
      .Field("centre", &Orbiter::centre)
      .Field("radius", &Orbiter::radius)
      .Field("degreesPerSecond", &Orbiter::degreesPerSecond)
      .Field("angle", &Orbiter::angle);
  types.Component<Ticker>("Ticker")
      .Base<engine::Behaviour>()
      .Field("delay", &Ticker::delay)
      .Field("period", &Ticker::period)
      .Field("counter", &Ticker::counter);
  types.Component<Pulser>("Pulser")
      .Base<engine::Behaviour>()
      .Field("interval", &Pulser::interval)
      .Field("peakScale", &Pulser::peakScale);
  types.Component<RunCounter>("RunCounter").Base<engine::Behaviour>();
  // RunCounter also needs injection: its Construct receives the preferences, and Awake uses the
  // stored pointer without a null check, so Construct must have run first.
  engine::di::InjectorRegistry::Register<RunCounter>();
}

}  // namespace demo
