#pragma once
// The audio room's reflected types and asset kind, so that scenes and templates can hold sources and
// clips (a pooled sound player template is an object with an AudioSource).
//   RegisterAudioTypes(types)    AudioSource (every field but the runtime state) and AudioListener
//   RegisterAudioLoaders(assets) clips as assets: a content path to a WAV or OGG file
// Both are called by engine::RegisterEngineTypes / RegisterEngineLoaders.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {

class Assets;

void RegisterAudioTypes(reflect::TypeRegistry& types);
void RegisterAudioLoaders(Assets& assets);

}  // namespace engine
