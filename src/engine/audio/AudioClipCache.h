#pragma once
// engine::audio::AudioClipCache: clips shared by path. The first Get of a path loads the file; later
// ones return the same clip. A file that failed to load is remembered as missing, so its error is
// logged once rather than on every request. Owned by whoever loads assets (the content loader); the
// cache holds its clips until Clear or its end, and clips in use stay alive after that.
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioClipCache {
 public:
  // The clip of that file, or nullptr when it cannot be loaded (logged on the first request).
  AudioClipPtr Get(const std::string& path);
  void Clear() { clips_.clear(); }

 private:
  std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine::audio
