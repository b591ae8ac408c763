/*
 * Binds content field names to the player's public members; changing a string here changes the
 * name content has to use.
 */
#include "engine/video/VideoTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes(reflect::TypeRegistry& types) {
  types.Component<video::VideoPlayer>("VideoPlayer")
      .Base<Component>()
      .Field("clipPath", &video::VideoPlayer::clipPath)
      .Field("isLooping", &video::VideoPlayer::isLooping)
      .Field("playOnAwake", &video::VideoPlayer::playOnAwake);
}

}  // namespace engine
