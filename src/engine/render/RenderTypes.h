#pragma once
// engine::render::RegisterRenderTypes: the render room's reflected types, so content files can
// author particle systems ("ParticleSystem" with its "ParticleShape" and "ParticleBurst" records),
// mesh bounds ("MeshFilter" with its "MeshPrimitive") and world sprites ("SpriteRenderer").
// Call after engine::RegisterEngineTypes.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine::render {

void RegisterRenderTypes(reflect::TypeRegistry& types);

}  // namespace engine::render
