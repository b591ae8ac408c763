#pragma once
// Helpers of the audio tests: a scratch folder per test, sine tones in memory and as files written
// with libsndfile, and a reader for what the wave-file output recorded.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <unistd.h>
#include "support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

using namespace engine::audio;

// A folder of its own for the running test, removed afterwards.
class ScratchDir : public test::TempFolder {
 public:
  std::string File(const std::string& name) const { return (Path() / name).string(); }
};

inline std::vector<float> Sine(float seconds, int rate, int channels, float amplitude = 0.5f,
                               float hz = 440.0f) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
  return samples;
}

inline AudioClipPtr Tone(float seconds, int rate = 44100) {
  return AudioClip::FromSamples("tone", rate, 1, Sine(seconds, rate, 1));
}

// Writes a sine tone in the given libsndfile format; returns false when libsndfile refuses it.
inline bool WriteTone(const std::string& path, int format, int rate, int channels, float seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const auto samples = Sine(seconds, rate, channels);
  sf_writef_float(file, samples.data(),
                  static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
  sf_close(file);
  return true;
}

struct Recording {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved

  std::size_t Frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  // Seconds from the start to the last frame louder than the noise floor (0 when silent).
  double SoundEnd() const {
    for (std::size_t i = samples.size(); i-- > 0;)
      if (std::abs(samples[i]) > 1e-3f)
        return static_cast<double>(i / static_cast<std::size_t>(channels)) / rate;
    return 0.0;
  }
  float Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // Root mean square of one channel over [from, to) seconds.
  double Rms(int channel, double from, double to) const {
    const auto begin = static_cast<std::size_t>(from * rate);
    const auto end = std::min(Frames(), static_cast<std::size_t>(to * rate));
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
      const double s = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
      sum += s * s;
    }
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
  }
};

inline Recording ReadRecording(const std::string& path) {
  Recording r;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return r;
  r.rate = info.samplerate;
  r.channels = info.channels;
  r.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  sf_readf_float(file, r.samples.data(), info.frames);
  sf_close(file);
  return r;
}

}  // namespace audiotest
