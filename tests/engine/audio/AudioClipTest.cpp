/*
 * Checks how sound files become AudioClip objects, how the cache shares them and which arguments
 * the clip factory rejects. Most tests write their own files into a scratch folder with WriteTone,
 * some then damaged on purpose, and load them back. A failed load gives a null pointer and an
 * error in the log, so the failure tests look at both.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioFixture.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"

namespace audiotest {
namespace {

struct FormatCase {
  const char* file;
  int format;
  int channels;
  // The sample type held in memory, which can differ from the file's: 8-bit PCM becomes Int16,
  // while 24-bit PCM and Vorbis become Float32.
  SampleFormat decodedAs;
};

class AudioClipFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AudioClipFormats, LoadsLengthLayoutAndSamples) {
  const FormatCase& c = GetParam();
  ScratchDir dir;
  const std::string path = dir.File(c.file);
  ASSERT_TRUE(WriteTone(path, c.format, 22050, c.channels, 0.5f));

  const AudioClipPtr clip = LoadAudioClip(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), std::filesystem::path(c.file).stem().string());
  EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->Channels(), c.channels);
  ASSERT_EQ(clip->Format(), c.decodedAs);
  // The written tone peaks at half scale; the decoded samples must say the same.
  float peak = 0.0f;
  // A clip fills just one of its two sample arrays, the one its format names, and the other stays
  // empty.
  if (c.decodedAs == SampleFormat::Int16) {
    EXPECT_TRUE(clip->FloatSamples().empty());
    // Dividing by 32768 brings 16-bit samples to the float scale: 16384 becomes 0.5.
    for (auto s : clip->Int16Samples()) peak = std::max(peak, std::abs(s / 32768.0f));
  } else {
    EXPECT_TRUE(clip->Int16Samples().empty());
    for (auto s : clip->FloatSamples()) peak = std::max(peak, std::abs(s));
  }
  // The margin covers the coarse steps of 8-bit samples and the loss in Vorbis.
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipFormats,
    ::testing::Values(FormatCase{"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, SampleFormat::Int16},
                      FormatCase{"pcm8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, SampleFormat::Int16},
                      FormatCase{"pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, SampleFormat::Float32},
                      FormatCase{"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, SampleFormat::Float32},
                      FormatCase{"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, SampleFormat::Float32}));

TEST(AudioClipLoader, BadFilesAreLoggedWithTheirPathAndGiveNoClip) {
  ScratchDir dir;
  const std::string missing = dir.File("missing.wav");
  const std::string garbage = dir.File("garbage.wav");
  std::ofstream(garbage) << "this is not a sound file";
  const std::string empty = dir.File("empty.ogg");
  std::ofstream{empty};
  // Six channels make a valid file that libsndfile writes without complaint, so the refusal comes
  // from the clip loader.
  const std::string surround = dir.File("surround.wav");
  ASSERT_TRUE(WriteTone(surround, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 6, 0.1f));
  // A tone of zero seconds leaves a proper header with no frames behind it.
  const std::string silentEmpty = dir.File("noframes.wav");
  ASSERT_TRUE(WriteTone(silentEmpty, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.0f));

  for (const std::string& path : {missing, garbage, empty, surround, silentEmpty}) {
    SCOPED_TRACE(path);
    // A fresh capture for each path, so an error logged for one file cannot satisfy the check for
    // the next.
    engine::LogCapture log;
    EXPECT_EQ(LoadAudioClip(path), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + path + "\""));
  }
}

// A header that claims far more frames than the file holds (here the largest count FLAC can state)
// is not believed: the clip holds what the file decodes to.
TEST(AudioClipLoader, AHeaderClaimingMoreFramesThanTheFileHoldsLoadsWhatIsThere) {
  ScratchDir dir;
  const std::string path = dir.File("claims.flac");
  ASSERT_TRUE(WriteTone(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, 0.25f));
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // "fLaC", the block header, then STREAMINFO: the 36-bit total sample count starts in the low
  // nibble of its byte 13.
  constexpr std::streamoff kTotalSamples = 4 + 4 + 13;
  char bytes[5];
  file.seekg(kTotalSamples);
  file.read(bytes, 5);
  // Sets just the low nibble, since the high one belongs to the bits-per-sample field. With the
  // four full bytes after it, all 36 bits are ones: 68,719,476,735 frames, or about 36 days at
  // 22050 Hz.
  bytes[0] = static_cast<char>(bytes[0] | 0x0F);
  for (int i = 1; i < 5; ++i) bytes[i] = static_cast<char>(0xFF);
  // A file stream has one position for reading and writing, and the read moved it on by five
  // bytes. The seek also is required between a read and a write.
  file.seekp(kTotalSamples);
  file.write(bytes, 5);
  // Flushes the patched bytes before the loader opens the file by itself.
  file.close();

  const AudioClipPtr clip = LoadAudioClip(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
}

TEST(AudioClipCache, SharesClipsByPathAndLogsAFailureOnce) {
  ScratchDir dir;
  const std::string a = dir.File("a.wav");
  const std::string b = dir.File("b.wav");
  ASSERT_TRUE(WriteTone(a, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1f));
  ASSERT_TRUE(WriteTone(b, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1f));
  AudioClipCache cache;
  const AudioClipPtr first = cache.Get(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(a), first);
  // Both files hold the same tone, so it is the path that tells clips apart, not the content.
  EXPECT_NE(cache.Get(b), first);

  engine::LogCapture log;
  EXPECT_EQ(cache.Get(dir.File("nope.wav")), nullptr);
  // The second request is answered without another error, so the cache remembers failures as well
  // as clips.
  EXPECT_EQ(cache.Get(dir.File("nope.wav")), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(AudioClip, MisusedFactoryThrowsWithTheFix) {
  // In turn: a sample rate of zero, three channels although nine samples divide evenly by three,
  // and nine samples that cannot form whole stereo frames.
  EXPECT_THROW(AudioClip::FromSamples("x", 0, 1, std::vector<float>(10)), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromSamples("x", 44100, 3, std::vector<float>(9)), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromSamples("x", 44100, 2, std::vector<std::int16_t>(9)), std::invalid_argument);
  // The length counts frames, not samples: 100 samples in 2 channels are 50 frames, which last 0.5
  // s at 100 Hz.
  const auto stereo = AudioClip::FromSamples("x", 100, 2, std::vector<std::int16_t>(100));
  EXPECT_EQ(stereo->SampleFrames(), 50);
  EXPECT_FLOAT_EQ(stereo->Length(), 0.5f);
}

}  // namespace
}  // namespace audiotest
