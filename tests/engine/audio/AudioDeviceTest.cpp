/*
 * Plays sounds through an AudioDevice and judges most of them by the wave file they leave behind.
 * WaveWorld opens that output, a test then sets up sources and steps frames, and Finish closes the
 * device and returns the recording, whose peak, loudness and last audible moment are measured. The
 * last two tests use a plain TestWorld to check an output that cannot be opened and the rule that
 * the output is chosen before the first sound.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "support/TestWorld.h"

namespace audiotest {
namespace {

using engine::Vector3;

// A world recording into a wave file; Finish closes the device and reads the file back.
class WaveWorld {
 public:
  // Opens the output before a source can play: the first Play would open the default one, after
  // which Open throws.
  WaveWorld() { t.World().Module<AudioDevice>().Open(AudioOutput::WaveFile(path)); }
  Recording Finish() {
    // The device must let go of the file before it is read, or the recording could be incomplete.
    t.World().Module<AudioDevice>().Close();
    return ReadRecording(path);
  }
  AudioSource& Source(const AudioClipPtr& clip) {
    auto& source = t.Create("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    return source;
  }

  // The order of these members matters. The path is built from the folder, and destruction runs
  // backwards, so the world goes before the folder it records into is removed.
  ScratchDir dir;
  std::string path = dir.File("out.wav");
  test::TestWorld t;
};

struct WaveCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  float volume;
  float pitch;
  bool loop;
  float stopAt;         // 0: let it run
  double soundEnd;      // seconds of sound in the recording
  float peakVsVolume1;  // peak relative to the same tone at volume 1
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class WaveOutput : public ::testing::TestWithParam<WaveCase> {};

// Records the same tone at volume 1 in a world of its own. Dividing by this peak cancels whatever
// gain the mix applies to both recordings.
float ReferencePeak() {
  WaveWorld w;
  w.Source(Tone(0.5f)).Play();
  w.t.Seconds(1.0f);
  return w.Finish().Peak();
}

TEST_P(WaveOutput, RecordsWhatWasPlayedInStepWithTheFrames) {
  const WaveCase& c = GetParam();
  WaveWorld w;
  AudioSource& source = w.Source(Tone(0.5f));
  source.volume = c.volume;
  source.pitch = c.pitch;
  source.loop = c.loop;
  source.Play();
  if (c.stopAt > 0.0f) {
    w.t.Seconds(c.stopAt);
    source.Stop();
  }
  // Tops the run up to two seconds: the stopped case plays 1.25 s and then runs 0.75 s more.
  w.t.Seconds(2.0f - c.stopAt);
  const Recording r = w.Finish();

  ASSERT_EQ(r.rate, AudioDevice::kMixRate);
  ASSERT_EQ(r.channels, 2);
  EXPECT_NEAR(static_cast<double>(r.Frames()) / r.rate, 2.0,
              1e-3);  // one second of file per second of frames
  // Pitch 2 ends the half-second tone at 0.25 s, while the looping one sounds until Stop at 1.25
  // s.
  EXPECT_NEAR(r.SoundEnd(), c.soundEnd, 0.02);
  // A silent recording fails here, whatever the ratio below gives.
  EXPECT_GT(r.Peak(), 0.05f);
  EXPECT_NEAR(r.Peak() / ReferencePeak(), c.peakVsVolume1, 0.05f);
}

// VolumeClamped asks for volume 3 and expects the peak of volume 1, so louder settings add
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, WaveOutput,
                         ::testing::Values(WaveCase{"Plain", 1.0f, 1.0f, false, 0.0f, 0.5, 1.0f},
                                           WaveCase{"HalfVolume", 0.5f, 1.0f, false, 0.0f, 0.5, 0.5f},
                                           WaveCase{"VolumeClamped", 3.0f, 1.0f, false, 0.0f, 0.5, 1.0f},
                                           WaveCase{"DoublePitch", 1.0f, 2.0f, false, 0.0f, 0.25, 1.0f},
                                           WaveCase{"LoopUntilStopped", 1.0f, 1.0f, true, 1.25f, 1.25, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveOutput, PausedWorldTimeHoldsTheSoundToo) {
  WaveWorld w;
  AudioSource& source = w.Source(Tone(0.5f));
  source.Play();
  w.t.Seconds(0.25f);
  w.t.World().GetTime().SetTimeScale(0.0f);
  // The file keeps growing with silence during this second. The sound has 0.25 s left, which play
  // from 1.25 s to 1.5 s of the recording.
  w.t.Seconds(1.0f);
  EXPECT_TRUE(source.IsPlaying());
  w.t.World().GetTime().SetTimeScale(1.0f);
  w.t.Seconds(0.5f);
  EXPECT_FALSE(source.IsPlaying());
  const Recording r = w.Finish();
  // Both windows stay at least 0.05 s clear of the changes at 0.25, 1.25 and 1.5 s, so neither
  // catches sound from the other side.
  EXPECT_LT(r.Rms(0, 0.3, 1.2), 1e-4);   // silent while time stood still
  EXPECT_GT(r.Rms(0, 1.3, 1.45), 0.05);  // the rest of the clip after
  EXPECT_NEAR(r.SoundEnd(), 1.5, 0.03);
}

enum class Side { Left, Right, Centre };

struct PanCase {
  const char* name;
  float sourceX;
  float listenerYaw;  // degrees about +y
  float spatialBlend;
  Side heard;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class SpatialOutput : public ::testing::TestWithParam<PanCase> {};

TEST_P(SpatialOutput, PlacesTheSoundRelativeToTheListener) {
  const PanCase& c = GetParam();
  WaveWorld w;
  auto& ear = w.t.Create("Ear");
  ear.AddComponent<AudioListener>();
  // Half a turn about +y puts +x on the listener's left, so the same source changes sides.
  ear.GetTransform().SetRotation(engine::rotation::Euler(0.0f, c.listenerYaw, 0.0f));
  AudioSource& source = w.Source(Tone(1.0f));
  // At 0 the position has no effect and the tone stays centred even at x = 5; at 1 it is fully
  // spatial.
  source.spatialBlend = c.spatialBlend;
  source.GetTransform().SetPosition({c.sourceX, 0.0f, 0.0f});
  source.Play();
  w.t.Seconds(1.0f);
  const Recording r = w.Finish();

  // Channel 0 is left and 1 is right. The window leaves out the first and last tenth of a second.
  const double left = r.Rms(0, 0.1, 0.9);
  const double right = r.Rms(1, 0.1, 0.9);
  // Rules out silence, which would make the ratio for the centred case meaningless.
  ASSERT_GT(left + right, 0.01);
  switch (c.heard) {
    case Side::Left:
      EXPECT_GT(left, 2.0 * right);
      break;
    case Side::Right:
      EXPECT_GT(right, 2.0 * left);
      break;
    case Side::Centre:
      EXPECT_NEAR(left / right, 1.0, 0.05);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpatialOutput,
                         ::testing::Values(PanCase{"RightOfListener", 5.0f, 0.0f, 1.0f, Side::Right},
                                           PanCase{"LeftOfListener", -5.0f, 0.0f, 1.0f, Side::Left},
                                           PanCase{"ListenerTurnedAround", 5.0f, 180.0f, 1.0f, Side::Left},
                                           PanCase{"TwoD", 5.0f, 0.0f, 0.0f, Side::Centre}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpatialOutput, SourceFollowsItsObjectEachFrame) {
  WaveWorld w;
  w.t.Create("Ear").AddComponent<AudioListener>();
  AudioSource& source = w.Source(Tone(1.0f));
  source.spatialBlend = 1.0f;
  source.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  source.Play();
  w.t.Seconds(0.5f);
  // Moved in mid-play with no call to the source, so the device has to pick up the new position
  // from the transform while frames run.
  source.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
  w.t.Seconds(0.5f);
  const Recording r = w.Finish();
  // The windows lie on either side of the move at 0.5 s: right is louder before it, left after it.
  EXPECT_GT(r.Rms(1, 0.1, 0.45), 2.0 * r.Rms(0, 0.1, 0.45));
  EXPECT_GT(r.Rms(0, 0.6, 0.95), 2.0 * r.Rms(1, 0.6, 0.95));
}

TEST(AudioDevice, UnopenableOutputIsLoggedOnceAndTimingGoesOn) {
  // Frames of 0.25 s put the end of the one-second clip exactly on the fourth frame, the single
  // one stepped after the first check.
  test::TestWorld t(0.25f);
  auto& device = t.World().Module<AudioDevice>();
  const std::string path = "/nonexistent-folder/farebolt/out.wav";
  device.Open(AudioOutput::WaveFile(path));
  EXPECT_FALSE(device.HasDevice());
  auto& a = t.Create("A").AddComponent<AudioSource>();
  auto& b = t.Create("B").AddComponent<AudioSource>();
  a.clip = b.clip = Tone(1.0f, 8000);
  a.Play();
  b.Play();
  t.Seconds(0.75f);
  EXPECT_TRUE(a.IsPlaying());
  t.Frame();
  EXPECT_FALSE(a.IsPlaying());
  // Open fails once and two sources then play, yet the log holds a single error: playing without a
  // device does not report it again.
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, path));
}

TEST(AudioDevice, OutputIsChosenOnceBeforeTheFirstSound) {
  test::TestWorld t;
  auto& device = t.World().Module<AudioDevice>();
  auto& source = t.Create("A").AddComponent<AudioSource>();
  source.clip = Tone(0.1f, 8000);
  source.Play();  // opens the default output
  // The default output in this world is Null, which still counts as a device, unlike an output
  // that failed to open.
  EXPECT_EQ(device.Output().kind, AudioOutput::Kind::Null);
  EXPECT_TRUE(device.HasDevice());
  EXPECT_THROW(device.Open(AudioOutput::System()), std::logic_error);
}

}  // namespace
}  // namespace audiotest
