/*
 * Checks the timing and state of an AudioSource without recording sound. A TestWorld steps in
 * fixed frames of a quarter second, and on each of them a playing source moves its playhead by
 * frame time times time scale times pitch. The parameterised suite runs the same timing with a
 * Null output and with none. The other tests share one speaker and a two-second clip to check
 * seeking, looping, pausing, changes in mid-play, disabling and the voices held in the device.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace audiotest {
namespace {

using engine::GameObject;

// Frames of 0.25 s add up exactly in binary, so the first frame at or past a clip's end is known.
constexpr float kFrame = 0.25f;

struct TimingCase {
  float clipLength;
  float pitch;
  float timeScale;
  // Clip length over pitch times time scale: 2 / (2 * 2) gives 0.5. It must be a multiple of
  // kFrame, since the test stops exactly one frame short of it.
  float endsAfter;  // seconds of unscaled time
};

void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.clipLength << " s clip at pitch " << c.pitch << ", time scale " << c.timeScale;
}

// Timing must not depend on whether a device exists.
class SourceTiming : public ::testing::TestWithParam<std::tuple<TimingCase, AudioOutput::Kind>> {};

TEST_P(SourceTiming, PlaysForItsLengthOverPitchInGameTime) {
  const auto& [c, kind] = GetParam();
  test::TestWorld t(kFrame);
  // The kind is chosen before Play, which would otherwise open the default output.
  t.World().Module<AudioDevice>().Open({kind, {}});
  t.World().GetTime().SetTimeScale(c.timeScale);
  auto& source = t.Create("Speaker").AddComponent<AudioSource>();
  source.clip = Tone(c.clipLength, 8000);
  source.pitch = c.pitch;
  source.Play();

  EXPECT_TRUE(source.IsPlaying());
  t.Seconds(c.endsAfter - kFrame);
  EXPECT_TRUE(source.IsPlaying());
  // For the one-second clip at pitch 0.5 this is 1.75 * 1 * 0.5 = 0.875, still inside the clip.
  EXPECT_FLOAT_EQ(source.Time(), (c.endsAfter - kFrame) * c.timeScale * c.pitch);
  t.Frame();
  EXPECT_FALSE(source.IsPlaying());
  // Ending by itself rewinds the playhead, just as Stop does.
  EXPECT_EQ(source.Time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceTiming,
                         ::testing::Combine(::testing::Values(TimingCase{2.0f, 2.0f, 1.0f, 1.0f},
                                                              TimingCase{2.0f, 1.0f, 1.0f, 2.0f},
                                                              TimingCase{1.0f, 0.5f, 1.0f, 2.0f},
                                                              TimingCase{1.0f, 1.0f, 0.5f, 2.0f},
                                                              TimingCase{2.0f, 2.0f, 2.0f, 0.5f}),
                                            ::testing::Values(AudioOutput::Kind::Null,
                                                              AudioOutput::Kind::None)));

class SourceFixture : public ::testing::Test {
 protected:
  // The world comes first because the members below are created in it and refer to its objects.
  test::TestWorld t{kFrame};
  GameObject& speaker = t.Create("Speaker");
  AudioSource& source = speaker.AddComponent<AudioSource>();
  AudioClipPtr twoSeconds = Tone(2.0f, 8000);
};

TEST_F(SourceFixture, PlayheadCanBeSetBeforeAndDuringPlayAndIsClamped) {
  source.clip = twoSeconds;
  // A time set while stopped is kept by Play: 1.5 + 0.25 gives 1.75. The next frame lands exactly
  // on 2.0, which already counts as the end.
  source.SetTime(1.5f);
  source.Play();
  t.Seconds(0.25f);
  EXPECT_FLOAT_EQ(source.Time(), 1.75f);
  t.Frame();
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  source.SetTime(0.5f);
  t.Seconds(1.25f);
  EXPECT_TRUE(source.IsPlaying());
  t.Frame();
  EXPECT_FALSE(source.IsPlaying());

  // Clamped to the range from 0 to the clip's length, with the end itself allowed.
  source.SetTime(9.0f);
  EXPECT_FLOAT_EQ(source.Time(), 2.0f);
  source.SetTime(-1.0f);
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(SourceFixture, LoopWrapsAndNeverEndsByItself) {
  source.clip = twoSeconds;
  source.loop = true;
  source.pitch = 1.5f;
  source.Play();
  t.Seconds(5.0f);  // 7.5 s of clip time: the fourth pass, 1.5 s in
  EXPECT_TRUE(source.IsPlaying());
  // Three full passes take 6 s of the 7.5 s, which leaves 1.5.
  EXPECT_FLOAT_EQ(source.Time(), 1.5f);
  source.loop = false;  // 1.875 s after one more frame, past the end after two
  t.Frame();
  EXPECT_TRUE(source.IsPlaying());
  t.Frame();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceFixture, PauseHoldsThePlayheadAndStopRewinds) {
  source.clip = twoSeconds;
  source.Play();
  t.Seconds(0.5f);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // Longer than the whole clip, so a playhead that still ran would not remain at 0.5.
  t.Seconds(3.0f);
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);
  source.UnPause();
  t.Seconds(0.5f);
  EXPECT_FLOAT_EQ(source.Time(), 1.0f);
  source.Pause();
  source.Play();  // resumes where it paused
  t.Seconds(0.25f);
  EXPECT_FLOAT_EQ(source.Time(), 1.25f);
  source.Play();  // already playing: from the top
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(SourceFixture, ChangingPitchAndClipMidPlayTakesEffectNextFrame) {
  source.clip = twoSeconds;
  source.Play();
  t.Seconds(0.5f);
  source.pitch = 3.0f;
  t.Seconds(0.25f);
  // Only the new frame uses the new pitch: 0.5 + 0.25 * 3 = 1.25. Time already played is not
  // rescaled.
  EXPECT_FLOAT_EQ(source.Time(), 1.25f);
  source.pitch = -1.0f;  // reads as 0: time stands still, the sound never ends
  t.Seconds(1.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 1.25f);
  // Assigning the field does nothing by itself; the source notices the other clip on the next
  // frame and stops without starting it.
  source.clip = Tone(1.0f, 8000);  // a new clip stops the old sound
  t.Frame();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceFixture, NoClipOrDisabledSourceDoesNotPlay) {
  // Without a clip, Play leaves the source stopped and does not throw.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());

  source.clip = twoSeconds;
  source.Play();
  // Takes effect at once, with no frame needed.
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "enable it first"));

  // Set before enabling, because it is SetEnabled that starts the sound here; Play is not called
  // again.
  source.playOnAwake = true;
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SourceFixture, VoicesAreHeldWhileEnabledAndFreedOnDisableOrDestroy) {
  auto& device = t.World().Module<AudioDevice>();
  auto& other = t.Create("Other").AddComponent<AudioSource>();
  // Both sources share one clip, yet each takes a voice of its own.
  source.clip = other.clip = twoSeconds;
  source.Play();
  other.Play();
  // Half a second is well inside the clip, so neither voice can have been freed by reaching the
  // end.
  t.Frames(2);
  EXPECT_EQ(device.ActiveVoices(), 2u);
  source.Play();  // a replay reuses the voice it has
  EXPECT_EQ(device.ActiveVoices(), 2u);
  t.World().Destroy(speaker);
  // The count is read after a frame has followed Destroy, whereas disabling below frees the voice
  // immediately.
  t.Frame();
  EXPECT_EQ(device.ActiveVoices(), 1u);
  other.SetEnabled(false);
  EXPECT_EQ(device.ActiveVoices(), 0u);
}

}  // namespace
}  // namespace audiotest
