/*
 * Describes the render components, records and enums to a TypeRegistry, pairing each text name
 * with a C++ member or enumerator. RegisterRenderTypes is the entry point: it registers the
 * particle, mesh and sprite types itself, then hands the same registry to RegisterLookTypes for
 * materials, shaders, lights and fog modes. Nothing is kept here; the result lives in the registry
 * passed in.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FogMode.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {
namespace {

// Materials, shaders, mesh renderers, the light and the fog modes.
void RegisterLookTypes(reflect::TypeRegistry& types) {
  // The strings are the names content uses, and they are independent of the C++ names: a member
  // can be renamed freely as long as its string stays, while changing a string breaks content
  // written with the old one.
  types.Record<MaterialColor>("MaterialColor")
      .Field("name", &MaterialColor::name)
      .Field("value", &MaterialColor::value);
  types.Record<MaterialFloat>("MaterialFloat")
      .Field("name", &MaterialFloat::name)
      .Field("value", &MaterialFloat::value);
  // Colours and floats are lists of the name and value records registered just above.
  types.Record<Material>("Material")
      .Field("shader", &Material::shader)
      .Field("colors", &Material::colors)
      .Field("floats", &Material::floats)
      .Field("texture", &Material::texture)
      .Field("transparent", &Material::transparent);
  // Only the name and the source path are described. The failed flag is left out because it tells
  // what one device made of the source, not what the asset contains.
  types.Record<Shader>("Shader").Field("name", &Shader::name).Field("source", &Shader::source);
  types.Component<MeshRenderer>("MeshRenderer")
      .Base<Component>()
      .Field("materials", &MeshRenderer::materials)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
  // A member without a Field line here is unknown to the registry, so a new setting that content
  // should author needs its line as well as its declaration.
  types.Component<Light>("Light")
      .Base<Component>()
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);
  // RenderSettings holds a value of this enum but is not itself registered here; only the mode
  // names are.
  types.Enum<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                  {"Exponential", FogMode::Exponential},
                                  {"ExponentialSquared", FogMode::ExponentialSquared}});
}

}  // namespace

// Call it once per registry. Within the particle types, the enums come first, then the records
// that use them, then the component that holds both.
void RegisterRenderTypes(reflect::TypeRegistry& types) {
  types.Enum<ParticleShapeType>("ParticleShapeType",
                                {{"Cone", ParticleShapeType::Cone}, {"Sphere", ParticleShapeType::Sphere}});
  // The list is written by hand and the compiler does not compare it with the enum, so a new
  // enumerator has no text name until it is added here.
  types.Enum<ParticleStopAction>("ParticleStopAction", {{"None", ParticleStopAction::None},
                                                        {"Disable", ParticleStopAction::Disable},
                                                        {"Destroy", ParticleStopAction::Destroy}});
  types.Record<ParticleShape>("ParticleShape")
      .Field("shapeType", &ParticleShape::shapeType)
      .Field("angle", &ParticleShape::angle)
      .Field("radius", &ParticleShape::radius);
  types.Record<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count);
  // These are the authored settings of an effect; `shape` is a nested ParticleShape, and `bursts`
  // uses the ParticleBurst record registered above.
  types.Component<ParticleSystem>("ParticleSystem")
      .Base<Component>()
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColors", &ParticleSystem::startColors)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("additive", &ParticleSystem::additive);
  // A new primitive needs a name here and a case in MakePrimitiveMesh, which otherwise returns a
  // unit cube for it.
  types.Enum<MeshPrimitive>("MeshPrimitive", {{"Box", MeshPrimitive::Box},
                                              {"Cube", MeshPrimitive::Cube},
                                              {"Sphere", MeshPrimitive::Sphere},
                                              {"Capsule", MeshPrimitive::Capsule},
                                              {"Cylinder", MeshPrimitive::Cylinder},
                                              {"Plane", MeshPrimitive::Plane},
                                              {"Quad", MeshPrimitive::Quad}});
  types.Component<MeshFilter>("MeshFilter")
      .Base<Component>()
      .Field("primitive", &MeshFilter::primitive)
      .Field("size", &MeshFilter::size)
      .Field("model", &MeshFilter::model);
  types.Component<SpriteRenderer>("SpriteRenderer")
      .Base<Component>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color);
  // Shares the caller's registry, so these types too are refused if they were registered before.
  RegisterLookTypes(types);
}

}  // namespace engine::render
