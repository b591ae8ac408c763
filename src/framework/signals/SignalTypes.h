#pragma once
// Qorvex::RegisterSignalTypes(types): every signal record as a content record with its fields, so
// that tools (the events log of scripted play among them) can name a fired record and write it as
// JSON. Level records by their own names ("LevelCompleteSignal"), nested ones with their holder
// ("FareboltSignals.MultiplierChangeSignal", "RunnerSignals.StartRunSignal",
// "SwipeInputInstaller.SwipeGestureSignal"); the enumerations they carry are registered with them
// when the registry lacks them.
namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex {

void RegisterSignalTypes(engine::reflect::TypeRegistry& types);

}  // namespace Qorvex
