#pragma once
// engine::render::RegisterRenderTypes: the render room's reflected types, so content files can
// author particle systems ("ParticleSystem" with its "ParticleShape" and "ParticleBurst" records),
// mesh bounds ("MeshFilter" with its "MeshPrimitive") and world sprites ("SpriteRenderer").
// engine::RegisterEngineTypes calls it, so every registry made by engine::Assets has them; a second
// call on the same registry is refused like any type registered twice.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine::render {

void RegisterRenderTypes(reflect::TypeRegistry& types);

}  // namespace engine::render
