/*
 * Holds WaveFile to libsndfile in both directions: what libsndfile can decode must give the same
 * rate, channels and samples through WaveFile, and what WaveFile writes is decoded again by
 * libsndfile. ExpectSameSamples runs both readers over one path and compares the two Decoded
 * results. The remaining tests cover failure, where a reason must be left in the error text. The
 * sounds under content/ are found relative to the working directory, while generated files go to
 * the temporary folder.
 */
#include "engine/audio/WaveFile.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::audio::WaveFile;
namespace fs = std::filesystem;

struct Decoded {
  int rate = 0, channels = 0;
  std::vector<float> floats;
  std::vector<short> shorts;
};

// Reads the file twice through one handle, as floats and then as shorts. If the open fails, the
// test is marked as failed and the zeroed SF_INFO gives an empty result; an ASSERT could not be
// used here, since it needs a function returning void.
Decoded WithSndfile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(file, nullptr) << path;
  Decoded out{info.samplerate, info.channels, {}, {}};
  if (!file) return out;
  out.floats.resize(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(file, out.floats.data(), info.frames);
  // The float pass left the position at the end, so without this the short pass would read no
  // frames.
  sf_seek(file, 0, SEEK_SET);
  out.shorts.resize(out.floats.size());
  sf_readf_short(file, out.shorts.data(), info.frames);
  sf_close(file);
  return out;
}

// OpenRead hands back a raw pointer, which the unique_ptr owns. The number of frames read is
// checked as well, so a reader that stops early fails here and not only in the comparison.
Decoded WithWaveFile(const std::string& path) {
  std::string error;
  std::unique_ptr<WaveFile> wave(WaveFile::OpenRead(path, &error));
  EXPECT_TRUE(wave) << path << ": " << error;
  Decoded out;
  if (!wave) return out;
  out.rate = wave->SampleRate();
  out.channels = wave->Channels();
  out.floats.resize(static_cast<std::size_t>(wave->Frames() * wave->Channels()));
  EXPECT_EQ(wave->Read(out.floats.data(), wave->Frames()), wave->Frames());
  // The first reader has been read to its end; a second one starts the 16-bit pass at the first
  // frame.
  std::unique_ptr<WaveFile> again(WaveFile::OpenRead(path, &error));
  out.shorts.resize(out.floats.size());
  again->Read(reinterpret_cast<std::int16_t*>(out.shorts.data()), again->Frames());
  return out;
}

// Samples are compared exactly, with no tolerance, so a different scale or rounding rule in either
// reader shows up. The vectors also have to agree in length, which covers the frame count.
void ExpectSameSamples(const std::string& path, bool compareShorts) {
  const Decoded expected = WithSndfile(path);
  const Decoded actual = WithWaveFile(path);
  EXPECT_EQ(actual.rate, expected.rate) << path;
  EXPECT_EQ(actual.channels, expected.channels) << path;
  EXPECT_EQ(actual.floats, expected.floats) << path;
  if (compareShorts) {
    EXPECT_EQ(actual.shorts, expected.shorts) << path;
  }
}

// The game's own sounds decode to the very samples libsndfile gives (the desktop reads them so).
TEST(WaveFile, GameSoundsDecodeAsWithLibsndfile) {
  // Counts the files compared, so that a content folder without sounds fails instead of passing
  // with nothing checked.
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator("content"))
    if (entry.path().extension() == ".wav") ExpectSameSamples(entry.path().string(), true), ++count;
  EXPECT_GT(count, 0) << "no .wav under content/";
}

// Each encoding the reader knows, written by libsndfile: a sweep that crosses zero and both limits.
TEST(WaveFile, EveryEncodingDecodesAsWithLibsndfile) {
  const fs::path dir = fs::temp_directory_path() / "farebolt-wavefile-test";
  fs::create_directories(dir);
  const struct {
    int format;
    const char* name;
    bool shorts;  // the audio room reads only 8- and 16-bit PCM as 16-bit samples
  } encodings[] = {{SF_FORMAT_PCM_U8, "u8", true},
                   {SF_FORMAT_PCM_16, "s16", true},
                   {SF_FORMAT_PCM_24, "s24", false},
                   {SF_FORMAT_PCM_32, "s32", false},
                   {SF_FORMAT_FLOAT, "f32", false}};
  std::vector<float> sweep;
  // The angle runs from 0 to 30 radians, almost five periods. Every seventh sample keeps full
  // scale and the rest are cut to 0.731: i = 154 gives about 0.9995, i = 157 about 0.731.
  for (int i = 0; i < 3001; ++i) sweep.push_back(std::sin(i * 0.01f) * (i % 7 == 0 ? 1.0f : 0.731f));
  for (const auto& e : encodings) {
    for (int channels : {1, 2}) {
      const std::string path =
          (dir / (std::string(e.name) + "-" + std::to_string(channels) + ".wav")).string();
      SF_INFO info{};
      info.samplerate = 22050;
      info.channels = channels;
      info.format = SF_FORMAT_WAV | e.format;
      SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
      ASSERT_NE(file, nullptr) << path;
      // Counts frames, not samples: mono writes all 3001, stereo 3001 / 2 = 1500 pairs and leaves
      // the last sample out.
      sf_writef_float(file, sweep.data(), static_cast<sf_count_t>(sweep.size()) / channels);
      // The file must be closed before it is compared, so that its header and data are complete on
      // disk.
      sf_close(file);
      ExpectSameSamples(path, e.shorts);
    }
  }
  fs::remove_all(dir);
}

TEST(WaveFile, WrittenFileReadsBackWithLibsndfile) {
  const std::string path = (fs::temp_directory_path() / "farebolt-wavefile-written.wav").string();
  const std::vector<float> frames = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
  {
    std::unique_ptr<WaveFile> wave(WaveFile::OpenWrite(path, 48000, 2, nullptr));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Write(frames.data(), 3), 3);
    EXPECT_TRUE(wave->Close()) << wave->Error();
  }
  const Decoded back = WithSndfile(path);
  EXPECT_EQ(back.rate, 48000);
  EXPECT_EQ(back.channels, 2);
  // These values fit a scale of 32767 with rounding: 0.5 gives 16383.5 and so 16384, 0.25 gives
  // 8191.75 and so 8192, and -1.0 gives -32767, not -32768.
  EXPECT_EQ(back.shorts, (std::vector<short>{0, 16384, -16384, 32767, -32767, 8192}));
  fs::remove(path);
}

// A disk that is full (/dev/full refuses every write): the writer says so, as libsndfile does,
// whether the samples are refused at once (more than the stream's buffer) or only when the file is
// closed (a short write still in the buffer).
TEST(WaveFile, AFullDiskIsReportedByTheWriteOrTheClose) {
  struct Case {
    std::int64_t frames;
    bool refusedAtOnce;
  };
  for (const Case c : {Case{3, false}, Case{16384, true}}) {
    std::unique_ptr<WaveFile> wave(WaveFile::OpenWrite("/dev/full", 48000, 2, nullptr));
    ASSERT_TRUE(wave);
    const std::vector<float> samples(static_cast<std::size_t>(c.frames) * 2, 0.25f);
    const std::int64_t written = wave->Write(samples.data(), c.frames);
    // Write must come up short exactly when the refusal is immediate, and the error text must be
    // set in just that case. Close then has to fail in both, so an error met earlier by Write is
    // not forgotten.
    EXPECT_EQ(written < c.frames, c.refusedAtOnce) << c.frames << " frames, " << written << " written";
    EXPECT_EQ(wave->Error().empty(), !c.refusedAtOnce) << c.frames << " frames: " << wave->Error();
    EXPECT_FALSE(wave->Close()) << c.frames << " frames";
    EXPECT_NE(wave->Error().find("failed"), std::string::npos) << wave->Error();
  }
}

TEST(WaveFile, RefusesWhatIsNoWaveFileWithAReason) {
  const std::string path = (fs::temp_directory_path() / "farebolt-wavefile-bad.wav").string();
  // The second text has a RIFF header but breaks off after the name of its data chunk. Its length
  // of 16 is given because the literal holds zero bytes; without it the string would end after
  // five.
  for (const std::string& bytes :
       {std::string("not a wave file at all"), std::string("RIFF\x10\0\0\0WAVEdata", 16)}) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    std::string error;
    EXPECT_EQ(WaveFile::OpenRead(path, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_EQ(WaveFile::OpenRead("no/such/file.wav", &error), nullptr);
  EXPECT_FALSE(error.empty());
  fs::remove(path);
}

}  // namespace
