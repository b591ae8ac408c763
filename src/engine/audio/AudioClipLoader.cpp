#include "engine/audio/AudioClipLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/BoundedRead.h"

namespace engine::audio {
namespace {

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// 8- and 16-bit PCM fits 16-bit samples without loss; everything else keeps its precision as float.
bool DecodesToInt16(int format) {
  const int sub = format & SF_FORMAT_SUBMASK;
  return sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_16;
}

// Reads block by block until the decoder runs dry: the frame count in the header is a claim (a FLAC
// header can promise 2^36 frames in a file of a few kilobytes), so memory follows what is decoded.
// Ten minutes of 48 kHz stereo: no sound of the game comes near it.
constexpr std::size_t kMaxSamples = std::size_t{48000} * 2 * 600;

template <class Sample>
bool ReadAll(SNDFILE* file, const SF_INFO& info, std::vector<Sample>& out) {
  constexpr sf_count_t kBlockFrames = 16384;
  const auto channels = static_cast<std::size_t>(info.channels);
  out.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(info.frames, 0, kBlockFrames)) * channels);
  for (;;) {
    const std::size_t at = out.size();
    if (at >= kMaxSamples) return false;  // a stream that decodes on and on
    out.resize(at + static_cast<std::size_t>(kBlockFrames) * channels);
    sf_count_t read = 0;
    if constexpr (std::is_same_v<Sample, float>)
      read = sf_readf_float(file, out.data() + at, kBlockFrames);
    else
      read = sf_readf_short(file, out.data() + at, kBlockFrames);
    out.resize(at + static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * channels);
    if (read < kBlockFrames) break;
  }
  out.shrink_to_fit();
  return !out.empty();
}

}  // namespace

AudioClipPtr LoadAudioClip(const std::string& path) {
  if (std::string error; !CheckFileBounded(path, read_limit::kSound, error)) {
    Log::Error("AudioClip: cannot read \"{}\": {}", path, error);
    return nullptr;
  }
  SF_INFO info{};
  SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    Log::Error("AudioClip: cannot read \"{}\": {}", path, sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    Log::Error("AudioClip: \"{}\" has {} channels; only mono and stereo sounds can be played", path,
               info.channels);
    return nullptr;
  }
  const std::string name = std::filesystem::path(path).stem().string();
  bool ok = false;
  AudioClipPtr clip;
  if (DecodesToInt16(info.format)) {
    std::vector<std::int16_t> samples;
    ok = ReadAll(file.get(), info, samples);
    if (ok) clip = AudioClip::FromSamples(name, info.samplerate, info.channels, std::move(samples));
  } else {
    std::vector<float> samples;
    ok = ReadAll(file.get(), info, samples);
    if (ok) clip = AudioClip::FromSamples(name, info.samplerate, info.channels, std::move(samples));
  }
  if (!ok) Log::Error("AudioClip: \"{}\" holds no samples, or more than a sound may", path);
  return clip;
}

}  // namespace engine::audio
