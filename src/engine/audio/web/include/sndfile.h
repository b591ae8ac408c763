/*
 * Maps libsndfile-style calls onto WaveFile, so an SNDFILE handle is simply a WaveFile pointer.
 * sf_open creates the object, the read and write calls forward to it, and sf_close deletes it,
 * after which the handle must not be used. Failures that leave no handle to ask are kept in one
 * string shared by the whole program, which sf_strerror(nullptr) returns.
 */
#pragma once
// The part of libsndfile's interface the audio room uses, over engine::audio::WaveFile, for the
// browser build (which has no libsndfile): WAV files only.
#include <cstdint>
#include <string>

#include "engine/audio/WaveFile.h"

typedef std::int64_t sf_count_t;
typedef engine::audio::WaveFile SNDFILE;

struct SF_INFO {
  sf_count_t frames = 0;
  int samplerate = 0;
  int channels = 0;
  int format = 0;
  int sections = 0;
  int seekable = 0;
};

enum {
  SFM_READ = 0x10,
  SFM_WRITE = 0x20,
  SF_FORMAT_WAV = 0x010000,
  SF_FORMAT_PCM_S8 = 0x0001,
  SF_FORMAT_PCM_16 = 0x0002,
  SF_FORMAT_PCM_24 = 0x0003,
  SF_FORMAT_PCM_32 = 0x0004,
  SF_FORMAT_PCM_U8 = 0x0005,
  SF_FORMAT_FLOAT = 0x0006,
  SF_FORMAT_SUBMASK = 0x0000FFFF,
};

namespace engine::audio::detail {
// Being a static inside an inline function, the string is one object across all source files that
// include this header.
inline std::string& LastWaveError() {
  static std::string error;
  return error;
}
inline int SubFormat(WaveFile::Encoding encoding) {
  switch (encoding) {
    case WaveFile::Encoding::PcmU8:
      return SF_FORMAT_PCM_U8;
    case WaveFile::Encoding::PcmS16:
      return SF_FORMAT_PCM_16;
    case WaveFile::Encoding::PcmS24:
      return SF_FORMAT_PCM_24;
    case WaveFile::Encoding::PcmS32:
      return SF_FORMAT_PCM_32;
    case WaveFile::Encoding::Float32:
      return SF_FORMAT_FLOAT;
  }
  return 0;
}
}  // namespace engine::audio::detail

inline SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
  using engine::audio::WaveFile;
  std::string& error = engine::audio::detail::LastWaveError();
  // Writing takes only the rate and channel count from info; its format field is not consulted.
  if (mode == SFM_WRITE) return WaveFile::OpenWrite(path, info->samplerate, info->channels, &error);
  WaveFile* wave = WaveFile::OpenRead(path, &error);
  if (wave) {
    info->frames = wave->Frames();
    info->samplerate = wave->SampleRate();
    info->channels = wave->Channels();
    // A 16-bit file gives 0x010000 | 0x0002 = 0x010002; masking with SF_FORMAT_SUBMASK gets 0x0002
    // back.
    info->format = SF_FORMAT_WAV | engine::audio::detail::SubFormat(wave->GetEncoding());
  }
  return wave;
}
// As libsndfile: a write or close that fails says so, and sf_strerror gives the reason.
inline int sf_close(SNDFILE* file) {
  const bool closed = file->Close();
  // Copy the reason before the delete below destroys the file's own string; callers then read it
  // through sf_strerror(nullptr).
  if (!closed) engine::audio::detail::LastWaveError() = file->Error();
  delete file;
  return closed ? 0 : 1;
}
inline const char* sf_strerror(SNDFILE* file) {
  return file ? file->Error().c_str() : engine::audio::detail::LastWaveError().c_str();
}
inline sf_count_t sf_readf_float(SNDFILE* file, float* out, sf_count_t frames) {
  return file->Read(out, frames);
}
inline sf_count_t sf_readf_short(SNDFILE* file, short* out, sf_count_t frames) {
  return file->Read(reinterpret_cast<std::int16_t*>(out), frames);
}
inline sf_count_t sf_writef_float(SNDFILE* file, const float* in, sf_count_t frames) {
  return file->Write(in, frames);
}
