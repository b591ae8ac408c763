#pragma once
// Reading sound files into AudioClips with libsndfile: WAV (any PCM or float encoding) and OGG
// Vorbis, mono or stereo. A file that is missing, unreadable, empty or of another layout is logged
// as an error naming its path and yields nullptr; it never throws.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// The clip's name is the file name without its folder and extension ("Sounds/step.wav" → "step").
AudioClipPtr LoadAudioClip(const std::string& path);

}  // namespace engine::audio
