#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine::render {

void RegisterRenderTypes(reflect::TypeRegistry& types) {
  types.Enum<ParticleShapeType>("ParticleShapeType",
                                {{"Cone", ParticleShapeType::Cone}, {"Sphere", ParticleShapeType::Sphere}});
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
  types.Component<ParticleSystem>("ParticleSystem")
      .Base<Component>()
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("stopAction", &ParticleSystem::stopAction);
}

}  // namespace engine::render
