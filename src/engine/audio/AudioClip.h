#pragma once
// engine::audio::AudioClip: a decoded sound, immutable once made and shared as AudioClipPtr.
// It holds interleaved samples in one of two formats: 16-bit integers (what 8- and 16-bit PCM files
// decode to) or 32-bit floats (everything else: float WAV, 24/32-bit PCM, OGG Vorbis). Mono and
// stereo only, since those are the layouts OpenAL can play and position.
//
// A clip knows nothing of a device: each AudioDevice uploads the samples to an OpenAL buffer of
// its own the first time the clip plays there. Files are read with LoadAudioClip (AudioClipLoader.h).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

enum class SampleFormat { Int16, Float32 };

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Interleaved samples; `channels` is 1 or 2, `sampleRate` > 0 and the sample count a multiple
  // of `channels`. Anything else is a programming error and throws std::invalid_argument.
  static AudioClipPtr FromSamples(std::string name, int sampleRate, int channels,
                                  std::vector<std::int16_t> samples);
  static AudioClipPtr FromSamples(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  float Length() const { return static_cast<float>(SampleFrames()) / static_cast<float>(sampleRate_); }
  int Frequency() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::int64_t SampleFrames() const;
  SampleFormat Format() const { return format_; }
  // The samples of the clip's format; the other span is empty.
  std::span<const std::int16_t> Int16Samples() const { return int16_; }
  std::span<const float> FloatSamples() const { return float_; }

 private:
  struct Key {};  // only the factories make clips

 public:
  AudioClip(Key, std::string name, int sampleRate, int channels, SampleFormat format);

 private:
  static void CheckLayout(int sampleRate, int channels, std::size_t sampleCount);

  std::string name_;
  int sampleRate_;
  int channels_;
  SampleFormat format_;
  std::vector<std::int16_t> int16_;
  std::vector<float> float_;
};

}  // namespace engine::audio
