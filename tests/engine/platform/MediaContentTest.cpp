// Audio and video components authored in scene files: values, clips shared by path, and the
// errors of sound files and video paths that cannot be used.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/video/VideoPlayer.h"

namespace platformtest {
namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::video::VideoPlayer;

// A sine tone of `frames` sample frames, written by libsndfile in the given format.
void WriteTone(const std::filesystem::path& file, int format, int rate, int channels, int frames) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  EXPECT_EQ(sf_writef_float(out, samples.data(), frames), frames);
  sf_close(out);
}

TEST(MediaContentTest, AudioAndVideoComponentsLoadFromASceneFile) {
  SceneFiles files;
  WriteTone(files.File("sounds/step.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 11025);
  WriteTone(files.File("sounds/theme.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 4410);
  ASSERT_TRUE(files.LoadScene(R"([
    {"name": "Ear", "components": [{"type": "AudioListener"}]},
    {"name": "Feet", "components": [
      {"type": "AudioSource", "clip": "sounds/step.wav", "volume": 0.5, "pitch": 1.5, "loop": true,
       "spatialBlend": 1, "minDistance": 2, "maxDistance": 40}]},
    {"name": "Radio", "components": [
      {"type": "AudioSource", "clip": "sounds/theme.wav"},
      {"type": "AudioSource", "clip": "sounds/step.wav"}]},
    {"name": "Splash", "components": [
      {"type": "VideoPlayer", "clipPath": "video/splash.mp4", "isLooping": true}]}])"));
  EXPECT_EQ(files.Errors(), 0) << files.ErrorText();

  EXPECT_NE(files.t.World().FindObjectOfType<engine::audio::AudioListener>(), nullptr);
  const auto& feet = *files.t.World().Find("Feet")->GetComponent<AudioSource>();
  ASSERT_NE(feet.clip, nullptr);
  EXPECT_EQ(feet.clip->Channels(), 1);
  EXPECT_FLOAT_EQ(feet.clip->Length(), 0.5f);
  EXPECT_FLOAT_EQ(feet.volume, 0.5f);
  EXPECT_FLOAT_EQ(feet.pitch, 1.5f);
  EXPECT_TRUE(feet.loop);
  EXPECT_FLOAT_EQ(feet.spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(feet.minDistance, 2.0f);
  EXPECT_FLOAT_EQ(feet.maxDistance, 40.0f);
  EXPECT_FALSE(feet.playOnAwake);

  const auto radio = files.t.World().Find("Radio")->GetComponents<AudioSource>();
  ASSERT_EQ(radio.size(), 2u);
  ASSERT_NE(radio[0]->clip, nullptr);
  EXPECT_EQ(radio[0]->clip->Channels(), 2);
  EXPECT_EQ(radio[0]->clip->Format(), engine::audio::SampleFormat::Float32);
  EXPECT_EQ(radio[1]->clip, feet.clip);  // one clip per path
  EXPECT_EQ(files.t.World().Module<engine::Assets>().PathOf(feet.clip), "sounds/step.wav");

  const auto& splash = files.Find<VideoPlayer>();
  EXPECT_EQ(splash.clipPath, "video/splash.mp4");
  EXPECT_TRUE(splash.isLooping);
  EXPECT_FALSE(splash.playOnAwake);
}

// A sound that cannot be used is reported at the field that names it; the source stays without a
// clip and the rest of the scene loads.
TEST(MediaContentTest, UnusableSoundFilesAreContentErrorsAtTheirField) {
  struct Case {
    const char* path;
    const char* reason;
  };
  for (const Case& c : {Case{"sounds/missing.wav", "cannot read"}, Case{"sounds/noise.wav", "cannot read"},
                        Case{"../step.wav", "leaves the content folder"}}) {
    SCOPED_TRACE(c.path);
    SceneFiles files;
    files.Write("sounds/noise.wav", "RIFF, but not really");
    ASSERT_TRUE(files.LoadScene(std::string(R"([{"name": "Feet", "components": [
        {"type": "AudioSource", "clip": ")") +
                                c.path + R"(", "volume": 0.25}]}])"));
    const auto& source = files.Find<AudioSource>();
    EXPECT_EQ(source.clip, nullptr);
    EXPECT_FLOAT_EQ(source.volume, 0.25f);
    EXPECT_TRUE(files.Logged("scenes/Room.json: /objects/0/components/0/clip")) << files.ErrorText();
    EXPECT_TRUE(files.Logged(c.reason)) << files.ErrorText();
  }
}

// An authored clip path is refused when the player starts, like a file that cannot be played: the
// end still comes on the next frame, so a boot waiting for it goes on.
TEST(MediaContentTest, AnAuthoredVideoPathOutsideTheContentFolderIsRefused) {
  SceneFiles files;
  ASSERT_TRUE(files.LoadScene(R"([{"name": "Splash", "components": [
      {"type": "VideoPlayer", "clipPath": "video/../../splash.mp4", "playOnAwake": true}]}])"));
  EXPECT_EQ(files.Errors(), 1) << files.ErrorText();
  EXPECT_TRUE(files.Logged("cannot play \"video/../../splash.mp4\"")) << files.ErrorText();
  EXPECT_TRUE(files.Logged("leaves the content folder")) << files.ErrorText();

  auto& player = files.Find<VideoPlayer>();
  EXPECT_FALSE(player.IsPlaying());
  int ends = 0;
  player.AddEndListener([&](VideoPlayer&) { ++ends; });
  files.t.Frame();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace platformtest
