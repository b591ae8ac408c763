/*
 * Looks the path up first, and on a miss loads the file and stores the result, null included.
 */
#include "engine/audio/AudioClipCache.h"

#include "engine/audio/AudioClipLoader.h"

namespace engine::audio {

AudioClipPtr AudioClipCache::Get(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  return clips_.emplace(path, LoadAudioClip(path)).first->second;
}

}  // namespace engine::audio
