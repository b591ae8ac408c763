#pragma once
// engine::video::DecodeVideoSound: the sound track of a video file, decoded whole with FFmpeg into
// a clip the audio room can play (float samples, mono or stereo: more channels are folded into
// two). A file without a sound track gives null with `error` empty; one whose track cannot be
// decoded gives null with `error` saying why. Splash videos are short, so the whole track is
// decoded at once when the video starts; a track longer than `maxSeconds` is refused rather than
// held in memory (a small file of a low-rate codec can hold days of sound).
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::video {

inline constexpr double kMaxVideoSoundSeconds = 600.0;

audio::AudioClipPtr DecodeVideoSound(const std::string& path, std::string& error,
                                     double maxSeconds = kMaxVideoSoundSeconds);

}  // namespace engine::video
