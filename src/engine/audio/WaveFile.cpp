/*
 * Reads PCM and 32-bit float WAV files and writes 16-bit PCM ones, frame by frame through C stdio.
 * OpenRead walks the chunks and leaves the file position at the first sample, so each Read goes on
 * where the last one stopped. OpenWrite lays down a header with zero sizes, Write appends samples
 * and counts whole frames in written_, and Close goes back to fill in the sizes. The first write
 * error stays in error_: later Write calls then return 0 and Close returns false.
 */
#include "engine/audio/WaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::audio {
namespace {

// Assembling the value from bytes gives the same result on any host byte order. The top byte is
// made unsigned before its shift, because 0x80 or more shifted by 24 does not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::FILE* f, std::uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// The caller owns the returned object. On failure the result is null and the reason goes to error,
// if one was passed; on success error is left untouched.
WaveFile* WaveFile::OpenRead(const std::string& path, std::string* error) {
  auto* wave = new WaveFile();
  wave->file_ = std::fopen(path.c_str(), "rb");
  if (!wave->file_) {
    if (error) *error = "cannot open the file";
    delete wave;
    return nullptr;
  }
  if (!wave->ReadHeader(error)) {
    delete wave;
    return nullptr;
  }
  return wave;
}

// Chunks other than fmt and data are skipped. The fmt chunk must come before data, because the
// frame count is worked out from its sample size and channels.
bool WaveFile::ReadHeader(std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  unsigned char riff[12];
  if (std::fread(riff, 1, 12, file_) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  bool haveFormat = false;
  for (;;) {
    unsigned char chunk[8];
    if (std::fread(chunk, 1, 8, file_) != 8) return fail("no data chunk");
    const std::uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below fill the first 16 bytes, and 64 is the size of the buffer that
      // receives the chunk.
      if (size < 16 || size > 64) return fail("bad fmt chunk");
      unsigned char fmt[64];
      if (std::fread(fmt, 1, size, file_) != size) return fail("short fmt chunk");
      // RIFF chunks are padded to an even length and the size leaves the pad byte out; without
      // this skip the next chunk header would be read one byte early.
      if (size & 1) std::fgetc(file_);
      std::uint16_t tag = Le16(fmt);
      channels_ = Le16(fmt + 2);
      sampleRate_ = static_cast<int>(Le32(fmt + 4));
      const int bits = Le16(fmt + 14);
      // An extensible header keeps the real format tag in the first two bytes of its sub-format,
      // at offset 24, hence the need for 26 bytes.
      if (tag == kFormatExtensible && size >= 26) tag = Le16(fmt + 24);
      if (channels_ < 1 || sampleRate_ < 1) return fail("bad channel count or sample rate");
      if (tag == kFormatFloat && bits == 32) {
        encoding_ = Encoding::Float32;
      } else if (tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        encoding_ = bits == 8    ? Encoding::PcmU8
                    : bits == 16 ? Encoding::PcmS16
                    : bits == 24 ? Encoding::PcmS24
                                 : Encoding::PcmS32;
      } else {
        return fail("unsupported sample encoding");
      }
      bytesPerSample_ = bits / 8;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return fail("data before fmt");
      // Counted in whole frames: 1002 bytes of 16-bit stereo, at 4 bytes a frame, give 250 frames
      // and the last 2 bytes are ignored.
      frames_ = framesLeft_ = size / (static_cast<std::uint32_t>(bytesPerSample_) * channels_);
      return true;
    } else if (std::fseek(file_, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
      return fail("truncated chunk");
    }
  }
}

// Decodes one sample of one channel, scaling integers to -1 up to just under 1. On a short read it
// returns false and leaves value alone.
bool WaveFile::NextSample(double& value) {
  unsigned char b[4];
  if (std::fread(b, 1, static_cast<std::size_t>(bytesPerSample_), file_) !=
      static_cast<std::size_t>(bytesPerSample_))
    return false;
  switch (encoding_) {
    case Encoding::PcmU8:
      value = (b[0] - 128) / 128.0;
      break;
    case Encoding::PcmS16:
      value = static_cast<std::int16_t>(Le16(b)) / 32768.0;
      break;
    case Encoding::PcmS24:
      // The three bytes go to the top of a 32-bit word so that the sample's sign bit becomes the
      // word's: 00 00 C0 turns into 0xC0000000, which is -0.5.
      value =
          static_cast<std::int32_t>((b[0] << 8) | (b[1] << 16) | (static_cast<std::uint32_t>(b[2]) << 24)) /
          2147483648.0;
      break;
    case Encoding::PcmS32:
      value = static_cast<std::int32_t>(Le32(b)) / 2147483648.0;
      break;
    case Encoding::Float32: {
      const std::uint32_t bits = Le32(b);
      float f;
      std::memcpy(&f, &bits, sizeof f);
      value = f;
      break;
    }
  }
  return true;
}

// Returns the frames completed, fewer than asked at the end of the data. If the file stops short
// inside a frame, that frame is not counted, though some of its samples may already be in out, and
// later reads return 0.
template <typename T, typename Convert>
std::int64_t WaveFile::ReadFrames(T* out, std::int64_t frames, Convert convert) {
  std::int64_t done = 0;
  for (; done < frames && framesLeft_ > 0; ++done, --framesLeft_) {
    for (int c = 0; c < channels_; ++c) {
      double v = 0;
      if (!NextSample(v)) return framesLeft_ = 0, done;
      *out++ = convert(v);
    }
  }
  return done;
}

std::int64_t WaveFile::Read(float* out, std::int64_t frames) {
  return ReadFrames(out, frames, [](double v) { return static_cast<float>(v); });
}

std::int64_t WaveFile::Read(std::int16_t* out, std::int64_t frames) {
  return ReadFrames(out, frames, [](double v) {
    // A 16-bit sample comes back exactly, as the scale matches the one used in decoding. A float
    // sample of 1.0 gives 32768 and is clamped to 32767.
    return static_cast<std::int16_t>(std::clamp(std::lround(v * 32768.0), -32768L, 32767L));
  });
}

WaveFile* WaveFile::OpenWrite(const std::string& path, int sampleRate, int channels, std::string* error) {
  auto* wave = new WaveFile();
  wave->file_ = std::fopen(path.c_str(), "wb");
  if (!wave->file_) {
    if (error) *error = "cannot create the file";
    delete wave;
    return nullptr;
  }
  wave->writing_ = true;
  wave->sampleRate_ = sampleRate;
  wave->channels_ = channels;
  // Both sizes stay zero until Close, which finds them at bytes 4 and 40; changing the header's
  // layout means changing those offsets too.
  std::fwrite("RIFF\0\0\0\0WAVEfmt ", 1, 16, wave->file_);
  Put32(wave->file_, 16);
  Put16(wave->file_, kFormatPcm);
  Put16(wave->file_, static_cast<std::uint16_t>(channels));
  Put32(wave->file_, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(wave->file_, static_cast<std::uint32_t>(sampleRate * channels * 2));
  Put16(wave->file_, static_cast<std::uint16_t>(channels * 2));
  Put16(wave->file_, 16);
  std::fwrite("data\0\0\0\0", 1, 8, wave->file_);
  return wave;
}

// Takes interleaved samples, frames * channels_ of them, and returns the number of frames written.
std::int64_t WaveFile::Write(const float* in, std::int64_t frames) {
  if (!file_ || !error_.empty()) return 0;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(frames * channels_) * 2);
  for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
    // Clamping before the narrowing makes loud input clip instead of wrapping round: 1.5 scales to
    // about 49150 and is stored as 32767.
    const auto v = static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::clamp(std::lrint(in[i] * 32767.0f), -32768L, 32767L)));
    bytes[2 * i] = static_cast<unsigned char>(v);
    bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
  }
  const std::size_t put = std::fwrite(bytes.data(), 1, bytes.size(), file_);
  // After a partial write only whole frames count, so the sizes in the header never include a
  // broken one: 10 bytes of stereo are 2 frames.
  const std::int64_t whole = static_cast<std::int64_t>(put) / (2 * channels_);
  written_ += whole;
  if (put != bytes.size() || std::ferror(file_))
    error_ = std::string("writing failed: ") + std::strerror(errno);
  return error_.empty() ? frames : whole;
}

// May be called again: once the file is closed it only reports the earlier outcome.
bool WaveFile::Close() {
  if (!file_) return error_.empty();
  if (writing_) {
    // The sizes are known only now.
    const auto data = static_cast<std::uint32_t>(written_ * channels_ * 2);
    std::fseek(file_, 4, SEEK_SET);
    // The RIFF size leaves out its own first 8 bytes, so it is the remaining 36 header bytes plus
    // the samples: 100 stereo frames give 400 and 436.
    Put32(file_, 36 + data);
    std::fseek(file_, 40, SEEK_SET);
    Put32(file_, data);
    // Buffered samples reach the disk only here: a full disk may refuse them now.
    if (std::fflush(file_) != 0 && error_.empty())
      error_ = std::string("writing failed: ") + std::strerror(errno);
  }
  if (std::fclose(file_) != 0 && error_.empty())
    error_ = std::string("closing failed: ") + std::strerror(errno);
  // Cleared even after a failed fclose, since the stream must not be used or closed again.
  file_ = nullptr;
  return error_.empty();
}

// The result is lost here, so a writer that needs to know whether the file is whole calls Close
// itself first.
WaveFile::~WaveFile() { Close(); }

}  // namespace engine::audio
