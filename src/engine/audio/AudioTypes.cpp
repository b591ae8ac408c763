#include "engine/audio/AudioTypes.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(reflect::TypeRegistry& types) {
  types.Component<audio::AudioSource>("AudioSource")
      .Base<Component>()
      .Field("clip", &audio::AudioSource::clip)
      .Field("volume", &audio::AudioSource::volume)
      .Field("pitch", &audio::AudioSource::pitch)
      .Field("loop", &audio::AudioSource::loop)
      .Field("spatialBlend", &audio::AudioSource::spatialBlend)
      .Field("minDistance", &audio::AudioSource::minDistance)
      .Field("maxDistance", &audio::AudioSource::maxDistance)
      .Field("playOnAwake", &audio::AudioSource::playOnAwake);
  types.Component<audio::AudioListener>("AudioListener").Base<Component>();
}

void RegisterAudioLoaders(Assets& assets) {
  // The library shares each clip by path and remembers failures, which is what the room's
  // AudioClipCache does for code that loads sound files directly; a second cache here would
  // outlive Assets::Clear and keep stale clips.
  assets.RegisterLoader<audio::AudioClip>(
      [](const AssetRequest& request) { return audio::LoadAudioClip(request.path.absolute.string()); });
}

}  // namespace engine
