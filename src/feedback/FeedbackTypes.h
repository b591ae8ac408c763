#pragma once
// Registration of the sound and haptics types.
//   RegisterFeedbackTypes(types)  SoundManager, SoundPlayer, the SoundPlayerInstaller asset and the
//                                 two haptic enumerations, by the names content files use; call it
//                                 once per registry, after engine::RegisterEngineTypes (which
//                                 registers AudioSource)
//   RegisterFeedbackInjectors()   SoundManager's injected pool (process-wide; RegisterFeedbackTypes
//                                 calls it, and further calls do nothing)
namespace engine::reflect {
class TypeRegistry;
}

namespace Qorvex {

void RegisterFeedbackTypes(engine::reflect::TypeRegistry& types);
void RegisterFeedbackInjectors();

}  // namespace Qorvex
