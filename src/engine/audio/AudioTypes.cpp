#include "engine/audio/AudioTypes.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(reflect::TypeRegistry& types) {
  using audio::AudioSource;
  // The field names are separate strings, so renaming a member leaves its registered name
  // unchanged.
  types.Component<AudioSource>("AudioSource")
      .Base<Component>()
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("playOnAwake", &AudioSource::playOnAwake);
  types.Component<audio::AudioListener>("AudioListener").Base<Component>();
}

void RegisterAudioLoaders(Assets& assets) {
  // LoadAudioClip logs a missing or broken file with its path; the library remembers the failure.
  // A clip goes onto the sound device as it loads, with the scene that names it, so that its first
  // play inside a frame costs no upload.
  assets.RegisterLoader<audio::AudioClip>([&assets](const AssetRequest& request) {
    auto clip = audio::LoadAudioClip(request.path.absolute.string());
    if (clip) assets.GetWorld().Module<audio::AudioDevice>().Prepare(clip);
    return clip;
  });
}

}  // namespace engine
