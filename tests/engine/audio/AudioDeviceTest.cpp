/*
 * Plays sources in a test world and checks what the audio device produces. Many tests record to a
 * wave file, step the world, close the device and measure the recording's length, loudness and
 * channel balance. The others ask the device itself about its chosen output, failures, prepared
 * clips and plays. Output must be opened before the first play, since a play opens the default
 * output by itself. Sound advances with the world's frames, so times in a recording can be worked
 * out from the frames stepped.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "support/TestWorld.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace audiotest {
namespace {

using engine::Vector3;

// A world recording into a wave file; Finish closes the device and reads the file back.
class WaveWorld {
 public:
  // Opens the file at once, before a test can play anything and so settle on the default output.
  WaveWorld() { t.World().Module<AudioDevice>().Open(AudioOutput::WaveFile(path)); }
  Recording Finish() {
    // The file has to be closed before it is read back, so that its contents are complete.
    t.World().Module<AudioDevice>().Close();
    return ReadRecording(path);
  }
  AudioSource& Source(const AudioClipPtr& clip) {
    auto& source = t.Create("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    return source;
  }

  // Declaration order matters: the path needs the folder, and the constructor needs both the path
  // and the world. Destruction runs in reverse, so the world is gone before its folder.
  ScratchDir dir;
  std::string path = dir.File("out.wav");
  test::TestWorld t;
};

struct WaveCase {
  const char* name;
  float volume;
  float pitch;
  bool loop;
  float stopAt;         // 0: let it run
  double soundEnd;      // seconds of sound in the recording
  float peakVsVolume1;  // peak relative to the same tone at volume 1
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class WaveOutput : public ::testing::TestWithParam<WaveCase> {};

// Measures the tone at volume 1 in a world of its own, so that cases compare a ratio and do not
// depend on the tone's absolute level.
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
  // Brings every case to 2 s in total: the loop case runs 1.25 s, stops, then runs 0.75 s more.
  w.t.Seconds(2.0f - c.stopAt);
  const Recording r = w.Finish();

  ASSERT_EQ(r.rate, AudioDevice::kMixRate);
  ASSERT_EQ(r.channels, 2);
  EXPECT_NEAR(static_cast<double>(r.Frames()) / r.rate, 2.0,
              1e-3);  // one second of file per second of frames
  EXPECT_NEAR(r.SoundEnd(), c.soundEnd, 0.02);
  EXPECT_GT(r.Peak(), 0.05f);
  EXPECT_NEAR(r.Peak() / ReferencePeak(), c.peakVsVolume1, 0.05f);
}

// The tone lasts 0.5 s. Double pitch plays it in 0.25 s, a volume of 3 sounds no louder than 1,
// and the loop is cut at 1.25 s, halfway through its third pass.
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
  // The recording goes on while time is stopped. The tone sounds from 0 to 0.25 s, the file is
  // silent until 1.25 s, and the remaining 0.25 s of tone ends at 1.5 s.
  w.t.World().GetTime().SetTimeScale(0.0f);
  w.t.Seconds(1.0f);
  EXPECT_TRUE(source.IsPlaying());
  w.t.World().GetTime().SetTimeScale(1.0f);
  w.t.Seconds(0.5f);
  EXPECT_FALSE(source.IsPlaying());
  const Recording r = w.Finish();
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
  ear.GetTransform().SetRotation(engine::rotation::Euler(0.0f, c.listenerYaw, 0.0f));
  AudioSource& source = w.Source(Tone(1.0f));
  source.spatialBlend = c.spatialBlend;
  source.GetTransform().SetPosition({c.sourceX, 0.0f, 0.0f});
  source.Play();
  w.t.Seconds(1.0f);
  const Recording r = w.Finish();

  // Channel 0 is left and channel 1 is right. The window from 0.1 to 0.9 s leaves out the start
  // and end of the one-second tone.
  const double left = r.Rms(0, 0.1, 0.9);
  const double right = r.Rms(1, 0.1, 0.9);
  // Rules out a silent recording, which would make the left to right ratio below meaningless.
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

// Turning the listener 180 degrees puts a source at x = 5 on its left. With a spatial blend of 0
// the position has no effect, so both channels match.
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
  source.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
  w.t.Seconds(0.5f);
  const Recording r = w.Finish();
  // The source moves from right to left at 0.5 s. The two windows stop short of the move and begin
  // after it, so each measures one position.
  EXPECT_GT(r.Rms(1, 0.1, 0.45), 2.0 * r.Rms(0, 0.1, 0.45));
  EXPECT_GT(r.Rms(0, 0.6, 0.95), 2.0 * r.Rms(1, 0.6, 0.95));
}

TEST(AudioDevice, UnopenableOutputIsLoggedOnceAndTimingGoesOn) {
  // With steps of 0.25 s, the one-second clip is still playing after three frames and ends on the
  // fourth, although no output is open.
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
  // A failed open and two plays together leave a single error, so the plays do not report the
  // missing output again.
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, path));
  EXPECT_NE(device.OutputFailure().find(path), std::string::npos);
}

// A disk that fills up during the run: the file is cut short, and the device says so, naming it.
// The child process of the death test gets a file size limit (what a full disk does to writes).
TEST(AudioDeviceDeathTest, AWaveFileThatCannotBeWrittenWholeIsReported) {
  ScratchDir dir;
  const std::string path = dir.File("out.wav");
  const auto play = [&path] {
    // By default this signal kills a process that writes past its file size limit. Ignored, it
    // lets the write fail with an error, which the device can then report.
    std::signal(SIGXFSZ, SIG_IGN);
    // 64 KiB is well below the 350 KB the run produces, so the file opens normally and the writing
    // fails later.
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    test::TestWorld t;
    auto& device = t.World().Module<AudioDevice>();
    device.Open(AudioOutput::WaveFile(path));
    const bool openedWell = device.HasDevice() && device.OutputFailure().empty();
    t.Seconds(2.0f);  // 350 KB of 16-bit stereo
    // Finishes the file before the failure text is read, so the result covers the whole recording.
    device.FinishWaveFile();
    std::fprintf(stderr, "failure: %s\n", device.OutputFailure().c_str());
    // Exit code 0 needs both halves: a clean opening and a failure reported afterwards. A file
    // that never opened gives 1.
    std::exit(openedWell && !device.OutputFailure().empty() ? 0 : 1);
  };
  // The lambda runs in the death test's child process, so the file limit and the exit do not touch
  // the test runner. The pattern is matched against what the child printed to stderr.
  EXPECT_EXIT(play(), ::testing::ExitedWithCode(0), "failure: cannot write the wave file \".*out\\.wav\"");
}

TEST(AudioDevice, AWaveFileWrittenWholeReportsNoFailure) {
  WaveWorld w;
  w.t.Seconds(0.5f);
  w.Finish();
  EXPECT_EQ(w.t.World().Module<AudioDevice>().OutputFailure(), "");
}

TEST(AudioDevice, OutputIsChosenOnceBeforeTheFirstSound) {
  test::TestWorld t;
  auto& device = t.World().Module<AudioDevice>();
  auto& source = t.Create("A").AddComponent<AudioSource>();
  source.clip = Tone(0.1f, 8000);
  source.Play();  // opens the default output
  EXPECT_EQ(device.Output().kind, AudioOutput::Kind::Null);
  EXPECT_TRUE(device.HasDevice());
  // Once a play has opened an output, asking for another is a logic error and throws.
  EXPECT_THROW(device.Open(AudioOutput::System()), std::logic_error);
}

TEST(WaveOutput, TheTailMixesTheLastSoundsToTheirEndButNotALoopForever) {
  for (const bool tail : {false, true}) {
    WaveWorld w;
    // Six frames pass first, so the tone starts at 0.1 s and the run ends one frame later, at 7/60
    // s, with most of the tone still unheard.
    w.t.Frames(6);
    w.Source(Tone(0.5f)).Play();       // in the run's last frame
    auto& hum = w.Source(Tone(0.2f));  // silent, so the file's sound is the tone's
    hum.loop = true;
    hum.volume = 0.0f;
    hum.Play();
    w.t.Frame();
    // The 5 s is an upper limit. Mixing stops once the sounds that end by themselves have
    // finished: the tone ends at about 0.6 s, and the looping source does not stretch the file
    // further.
    if (tail) w.t.World().Module<AudioDevice>().MixTail(5.0f);
    const Recording r = w.Finish();
    const double lastFrame = 7.0 / 60.0;
    if (tail) {
      EXPECT_NEAR(r.SoundEnd(), 6.0 / 60.0 + 0.5, 0.03) << "the tone is heard out";
      EXPECT_LT(r.Frames(), static_cast<std::size_t>((lastFrame + 0.6) * r.rate)) << "the loop ends with it";
    } else {
      EXPECT_NEAR(static_cast<double>(r.Frames()) / r.rate, lastFrame, 0.001);
    }
  }
}

TEST(AudioDevice, PreparedClipsGoOntoTheDeviceBeforeTheirFirstPlay) {
  for (const bool beforeOpen : {true, false}) {
    SCOPED_TRACE(beforeOpen ? "prepared before the output opens" : "prepared on an open output");
    test::TestWorld t;
    auto& device = t.World().Module<AudioDevice>();
    const AudioClipPtr clip = Tone(0.1f, 8000);
    if (!beforeOpen) device.Open(AudioOutput::Null());
    device.Prepare(clip);
    // Preparing the same clip twice counts once.
    device.Prepare(clip);
    if (beforeOpen) {
      // Before an output is open the request is just remembered; opening the output then prepares
      // the clip.
      EXPECT_EQ(device.PreparedClips(), 0u);
      device.Open(AudioOutput::Null());
    }
    EXPECT_EQ(device.PreparedClips(), 1u);
    auto& source = t.Create("A").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    t.Frame();
    EXPECT_EQ(device.PreparedClips(), 1u) << "the play made no buffer of its own";
  }
}

TEST(AudioDevice, ThePlayTapHearsEveryPlayWithItsClip) {
  test::TestWorld t;
  auto& device = t.World().Module<AudioDevice>();
  std::vector<std::string> heard;
  // The tap is given the source and the clip, so it is not called for a play without a clip.
  device.SetPlayTap([&](const AudioSource& source, const AudioClip& clip) {
    heard.push_back(source.GetGameObject().Name() + ":" + clip.Name());
  });
  auto& a = t.Create("A").AddComponent<AudioSource>();
  a.clip = Tone(0.1f, 8000);
  auto& b = t.Create("B").AddComponent<AudioSource>();
  a.Play();
  b.Play();  // no clip: nothing starts
  a.Play();  // a restart is a play
  // An empty function removes the tap, so the play after it goes unheard and the list stays at two
  // entries.
  device.SetPlayTap({});
  a.Play();
  EXPECT_EQ(heard, (std::vector<std::string>{"A:tone", "A:tone"}));
}

TEST(AudioDevice, ASystemOutputWithoutASoundDeviceFallsBackToTheNullOutputWithOneWarning) {
  // OpenAL reads its drivers once per process, at its first call: under ctest this test has a
  // process of its own; in a whole run of the binary an earlier test may have opened OpenAL first.
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  test::TestWorld t;
  auto& device = t.World().Module<AudioDevice>();
  device.Open(AudioOutput::System());
  // If OpenAL had already read its drivers, the setting above has no effect and a real device may
  // open, so the fallback cannot be tested in this process.
  if (device.Output().kind == AudioOutput::Kind::System)
    GTEST_SKIP() << "OpenAL was set up before this test could name its drivers";
  EXPECT_EQ(device.Output().kind, AudioOutput::Kind::Null);
  EXPECT_TRUE(device.HasDevice()) << "the null output is open in its place";
  // The fallback is not tied to the wall clock, so sound keeps following the world's frames.
  EXPECT_FALSE(device.IsRealTime());
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "playing to the null output"));
}

}  // namespace
}  // namespace audiotest
