#pragma once
// Registration of the game's feedback: Farebolt::RegisterFeedbackTypes(types) registers the feedback
// director (FeedbackManager) and SoundsInstaller by the names content files use, and the director's
// injector (once per process). RegisterGameplayTypes calls it; the sound area's own types are
// Qorvex::RegisterFeedbackTypes's.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterFeedbackTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
