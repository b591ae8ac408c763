#pragma once
// engine::RegisterEngineTypes: registers the runtime's own reflected types. The application (and
// every content loader's registry) calls it first; it registers every room of the runtime
// (tween eases, physics, animation, camera, audio, video, UI, render, feedback). Areas above the
// runtime add their own RegisterXTypes. It lives here, with the other connections between the
// rooms, because it includes them all; every new Assets runs it through RegisterEngineContent
// (assets/ContentRegistration.h).
//
// Transform is no registered component: an object's position, rotation (Euler degrees) and scale are
// fields of the object itself in content files ("transform"), and every object has one.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {

class Assets;

void RegisterEngineTypes(reflect::TypeRegistry& types);
// The runtime's own asset kinds beyond settings assets and templates (animation clips, audio clips).
void RegisterEngineLoaders(Assets& assets);

}  // namespace engine
