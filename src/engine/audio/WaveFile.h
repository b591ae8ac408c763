#pragma once
// engine::audio::WaveFile: RIFF WAVE files read and written without libsndfile (the browser
// build). Reads 8-, 16-, 24- and 32-bit PCM and 32-bit float, mono or stereo or more; writes 16-bit
// PCM. Samples come out as libsndfile gives them: 16-bit integers or floats in [-1, 1].
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine::audio {

class WaveFile {
 public:
  enum class Encoding { PcmU8, PcmS16, PcmS24, PcmS32, Float32 };

  // Null with the reason in *error when the file cannot be opened or is no WAVE file this reads.
  static WaveFile* OpenRead(const std::string& path, std::string* error);
  static WaveFile* OpenWrite(const std::string& path, int sampleRate, int channels, std::string* error);
  ~WaveFile();
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::int64_t Frames() const { return frames_; }
  Encoding GetEncoding() const { return encoding_; }

  // Up to `frames` frames from where the last read ended; the count read.
  std::int64_t Read(float* out, std::int64_t frames);
  std::int64_t Read(std::int16_t* out, std::int64_t frames);
  // Writes 16-bit samples; the count of frames written whole, fewer than `frames` when the file
  // refuses them (a full disk), with the reason in Error().
  std::int64_t Write(const float* in, std::int64_t frames);
  // Writes the header's sizes and closes the file; false, with the reason in Error(), when a write
  // failed there or before (the file is then cut short). The destructor closes a file left open.
  bool Close();
  const std::string& Error() const { return error_; }

 private:
  WaveFile() = default;
  bool ReadHeader(std::string* error);
  bool NextSample(double& value);  // in [-1, 1)
  // Reads up to `frames` frames, each sample through `convert`; a sample cut short ends the file.
  template <typename T, typename Convert>
  std::int64_t ReadFrames(T* out, std::int64_t frames, Convert convert);

  std::FILE* file_ = nullptr;
  bool writing_ = false;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::int64_t frames_ = 0;
  std::int64_t framesLeft_ = 0;
  Encoding encoding_ = Encoding::PcmS16;
  int bytesPerSample_ = 2;
  std::int64_t written_ = 0;
  std::string error_;  // the first write that failed
};

}  // namespace engine::audio
