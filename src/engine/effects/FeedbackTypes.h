#pragma once
// engine::effects::RegisterFeedbackTypes: the feedback room's reflected types, so bundles can be
// authored as settings assets ("FeedbackBundle" and its effect records) and players placed in
// scenes ("FeedbackPlayer"). engine::RegisterEngineTypes calls it, after
// engine::render::RegisterRenderTypes (a player refers to a particle system).
namespace engine::reflect {
class TypeRegistry;
}

namespace engine::effects {

void RegisterFeedbackTypes(reflect::TypeRegistry& types);

}  // namespace engine::effects
