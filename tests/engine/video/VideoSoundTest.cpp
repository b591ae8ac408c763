// A video's sound track: decoded whole into a clip and played through an AudioSource on the
// player's object while frames are decoded; none for a file without sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "VideoFixture.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSound.h"
#include "engine/video/VideoSystem.h"
#include "support/TestWorld.h"

namespace videotest {
namespace {

// One second of a test picture with a 440 Hz stereo tone, made by the ffmpeg tool.
bool WriteVideoWithSound(const std::string& path) {
  // Checked before anything runs, so a machine without the tool gives false and the callers skip
  // their test instead of failing it.
  if (!std::filesystem::exists("/usr/bin/ffmpeg")) return false;
  // The sine source is mono, so "-ac 2" is what makes the two channels the clip test expects. The
  // output path is in single quotes so that the shell keeps a path with spaces in one piece.
  const std::string command =
      "/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc=size=32x32:rate=10:duration=1 -f lavfi -i "
      "sine=frequency=440:duration=1:sample_rate=22050 -ac 2 -c:v mpeg4 -c:a aac -shortest '" +
      path + "'";
  return std::system(command.c_str()) == 0;
}

TEST(VideoSoundTest, ASoundTrackDecodesIntoAClipOfTheVideosLength) {
  ScratchDir dir;
  if (!WriteVideoWithSound(dir.File("tone.mp4"))) GTEST_SKIP() << "no ffmpeg tool to make a video with sound";
  std::string error;
  const auto clip = engine::video::DecodeVideoSound(dir.File("tone.mp4"), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 22050);
  // AAC codes sound in blocks of 1024 samples, so the length need not be exact: 22050 samples fill
  // 22 blocks, which hold 22528 samples or about 1.02 s.
  EXPECT_NEAR(clip->Length(), 1.0f, 0.1f);
  float peak = 0.0f;
  for (float s : clip->FloatSamples()) peak = std::max(peak, std::abs(s));
  // Silence of the right length would meet the checks above; a peak shows that the tone itself was
  // decoded.
  EXPECT_GT(peak, 0.05f);
}

// Decoded whole, a long track would fill the memory: one beyond the limit is refused, named so.
TEST(VideoSoundTest, ASoundTrackLongerThanTheLimitIsRefused) {
  ScratchDir dir;
  if (!WriteVideoWithSound(dir.File("tone.mp4"))) GTEST_SKIP() << "no ffmpeg tool to make a video with sound";
  std::string error;
  EXPECT_FALSE(engine::video::DecodeVideoSound(dir.File("tone.mp4"), error, 0.5));
  EXPECT_EQ(error, "the sound track is longer than 0.5 s");
}

TEST(VideoSoundTest, AVideoWithoutSoundGivesNoClipAndNoError) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTestVideo(dir.File("silent.mp4"), 32, 32, 5, 10));
  // Starts with text in it, so the empty check below proves that a file without sound clears the
  // error.
  std::string error = "stale";
  EXPECT_FALSE(engine::video::DecodeVideoSound(dir.File("silent.mp4"), error));
  EXPECT_TRUE(error.empty());
  // A missing file also gives no clip, so the error text is what tells the two outcomes apart.
  EXPECT_FALSE(engine::video::DecodeVideoSound(dir.File("missing.mp4"), error));
  EXPECT_FALSE(error.empty());
}

// A playlist dressed as a video names other files (or addresses) to play: the sound is read only
// from the file itself, as its pictures are.
TEST(VideoSoundTest, APlaylistNamingAnotherFileGivesNoSound) {
  ScratchDir dir;
  if (!WriteVideoWithSound(dir.File("tone.mp4"))) GTEST_SKIP() << "no ffmpeg tool to make a video with sound";
  std::ofstream(dir.File("splash.mp4"))
      << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:" << dir.File("tone.mp4")
      << "\n#EXT-X-ENDLIST\n";
  std::string error;
  EXPECT_FALSE(engine::video::DecodeVideoSound(dir.File("splash.mp4"), error));
  EXPECT_FALSE(error.empty());
}

TEST(VideoSoundTest, WithFramesDecodedThePlayersObjectPlaysTheSoundUntilTheVideoStops) {
  ScratchDir dir;
  if (!WriteVideoWithSound(dir.File("tone.mp4"))) GTEST_SKIP() << "no ffmpeg tool to make a video with sound";
  test::TestWorld t;
  t.World().Module<engine::Assets>().Root().SetFolder(dir.Path());
  t.World().Module<engine::video::VideoSystem>().SetDecodeFrames(true);
  auto& player = t.Create("Splash").AddComponent<engine::video::VideoPlayer>();
  player.clipPath = "tone.mp4";
  player.Play();
  // The test adds no AudioSource of its own, so one found here came with the player.
  auto* source = player.GetGameObject().GetComponent<engine::audio::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->clip);
  EXPECT_TRUE(source->IsPlaying());
  t.Frames(5);
  EXPECT_TRUE(source->IsPlaying());
  // The source was still playing just before this call, so it is Stop that ends it and not the end
  // of the clip.
  player.Stop();
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace videotest
