#pragma once
// Registers the animation components and transition records with the content type registry, and
// the clip file loader with the asset library (clips are assets: fields of type
// std::shared_ptr<const AnimationClip> name a clip file).
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
class Assets;
void RegisterAnimTypes(reflect::TypeRegistry& types);
void RegisterAnimLoaders(Assets& assets);
}  // namespace engine
