// The browser build plays no video sound track yet (no FFmpeg): the splash is silent.
#include "engine/video/VideoSound.h"

namespace engine::video {

audio::AudioClipPtr DecodeVideoSound(const std::string&, std::string& error, double) {
  error.clear();
  return nullptr;
}

}  // namespace engine::video
