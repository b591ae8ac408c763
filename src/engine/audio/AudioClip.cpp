/*
 * Builds clips from decoded samples. Both factories check the layout before they allocate, then
 * move the samples into the vector that matches the format, which SampleFrames later uses to
 * choose the vector it counts.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include <spdlog/fmt/fmt.h>

namespace engine::audio {

AudioClip::AudioClip(Key, std::string name, int sampleRate, int channels, SampleFormat format)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), format_(format) {}

// Zero samples pass, which gives a clip of length 0.
void AudioClip::CheckLayout(int sampleRate, int channels, std::size_t sampleCount) {
  if (sampleRate <= 0)
    throw std::invalid_argument(
        fmt::format("AudioClip: sample rate {} is not positive; pass the rate in Hz", sampleRate));
  if (channels != 1 && channels != 2)
    throw std::invalid_argument(
        fmt::format("AudioClip: {} channels; only mono (1) and stereo (2) are playable", channels));
  // The channel check has to come first, as it keeps this divisor from being zero. Seven stereo
  // samples leave a remainder of 1 and are refused.
  if (sampleCount % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument(fmt::format(
        "AudioClip: {} samples do not fill whole frames of {} channels; samples must be interleaved frames",
        sampleCount, channels));
}

AudioClipPtr AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                    std::vector<std::int16_t> samples) {
  CheckLayout(sampleRate, channels, samples.size());
  auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), sampleRate, channels, SampleFormat::Int16);
  clip->int16_ = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                    std::vector<float> samples) {
  CheckLayout(sampleRate, channels, samples.size());
  auto clip =
      std::make_shared<AudioClip>(Key{}, std::move(name), sampleRate, channels, SampleFormat::Float32);
  clip->float_ = std::move(samples);
  return clip;
}

// A frame is one sample per channel, so 88200 stereo samples are 44100 frames, one second at 44100
// Hz.
std::int64_t AudioClip::SampleFrames() const {
  const std::size_t count = format_ == SampleFormat::Int16 ? int16_.size() : float_.size();
  return static_cast<std::int64_t>(count / static_cast<std::size_t>(channels_));
}

}  // namespace engine::audio
