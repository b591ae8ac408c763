#pragma once
// Registers the audio components with the content type registry ("AudioSource" with its authored
// fields, "AudioListener"), and the sound file loader with the asset library: a field of type
// std::shared_ptr<const AudioClip> names a WAV or OGG file by its content path
// ("sounds/step.wav"; the extension is part of the path). The playhead and playing state are the
// source's own and are not authored.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
class Assets;
void RegisterAudioTypes(reflect::TypeRegistry& types);
void RegisterAudioLoaders(Assets& assets);
}  // namespace engine
