/*
 * Checks how sounds are played by pooled SoundPlayers: their timing, reuse, settings and handling
 * of bad input. A spawn takes an idle player or copies the template, sets the source up and starts
 * it; once the sound's time has passed, the player goes back to the pool. Install() must run
 * before Pool() is used, since it sets up and starts the container that holds the pool. Time moves
 * only when a test runs frames, each 0.25 s long.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SoundFixture.h"
#include "engine/core/GameObject.h"

namespace soundtest {
namespace {

using engine::Vector3;
using engine::audio::AudioSource;

// Follows the reference without a check, so it is only for players whose source is set.
AudioSource& SourceOf(SoundPlayer& player) { return *player.source.Get(); }

// Every player of the pool that is playing, found through the world (the pool hands out no list).
std::vector<SoundPlayer*> Players(engine::World& world) { return world.FindObjectsOfType<SoundPlayer>(true); }

TEST_F(SoundFixture, PlayersAreCopiesOfTheTemplateMadeOnDemand) {
  SoundManager& sounds = Install();
  // The pool size of 20 makes no players ahead of time; it limits how many idle ones are kept.
  EXPECT_EQ(Pool().NumTotal(), 0);
  sounds.Spawn(Clip(1.0f), Vector3(1, 2, 3));
  ASSERT_EQ(Pool().NumActive(), 1);
  SoundPlayer& player = *Players(t.World()).at(0);
  ASSERT_NE(player.source.Get(), nullptr);
  EXPECT_EQ(&player.source->GetGameObject(), &player.GetGameObject());  // remapped to the copy
  // The template's file sets this to 1, so the copy took over the component's values too.
  EXPECT_FLOAT_EQ(SourceOf(player).spatialBlend, 1.0f);
  EXPECT_TRUE(SourceOf(player).IsPlaying());
  EXPECT_EQ(SourceOf(player).GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SoundFixture, TwentyOneSoundsAtOnceMakeTwentyOnePlayersAndLeaveTwentyIdle) {
  SoundManager& sounds = Install();
  // Each sound gets its own x, so 21 different positions below show that no busy player was taken
  // over for a later sound.
  for (int i = 0; i < 21; ++i) sounds.Spawn(Clip(0.5f), Vector3(static_cast<float>(i), 0, 0));
  EXPECT_EQ(Pool().NumActive(), 21);
  std::set<float> positions;
  for (SoundPlayer* p : Players(t.World())) positions.insert(SourceOf(*p).GetTransform().Position().x);
  EXPECT_EQ(positions.size(), 21u);

  // Two frames of 0.25 s end all 21 sounds. The pool keeps twenty players and lets the last one
  // go.
  t.Seconds(0.5f);
  EXPECT_EQ(Pool().NumActive(), 0);
  EXPECT_EQ(Pool().NumIdle(), 20);
  // The surplus player's object is counted only after one more frame, by which time the world has
  // removed it.
  t.Frame();
  EXPECT_EQ(Players(t.World()).size(), 20u);

  // Once grown, the pool serves as many sounds again without making a player.
  for (int i = 0; i < 20; ++i) sounds.Spawn(Clip(0.5f), Vector3(0, 0, 0));
  EXPECT_EQ(Pool().NumTotal(), 20);
  EXPECT_EQ(Players(t.World()).size(), 20u);
}

struct LengthCase {
  float clipLength;
  float pitch;
  float endsAfter;  // seconds of game time
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.clipLength << " s clip at pitch " << c.pitch; }

class SoundLength : public SoundFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SoundLength, PlayerReturnsToThePoolAfterClipLengthOverPitch) {
  const LengthCase c = GetParam();
  SoundManager& sounds = Install();
  sounds.Spawn(Clip(c.clipLength), Vector3(0), 1.0f, c.pitch);
  // Stops one frame short of the end: a 1 s clip at pitch 0.5 lasts 2 s, so its player must still
  // be active after 1.75 s and be back at 2 s.
  t.Seconds(c.endsAfter - kFrame);
  EXPECT_EQ(Pool().NumActive(), 1);
  t.Frame();
  EXPECT_EQ(Pool().NumActive(), 0);
  EXPECT_EQ(Pool().NumIdle(), 1);
}

// Each end time is a whole number of 0.25 s frames, so it falls exactly on a frame. The 2 s clip
// at pitch 2 and the 1 s clip at pitch 1 both end after 1 s.
INSTANTIATE_TEST_SUITE_P(Cases, SoundLength,
                         ::testing::Values(LengthCase{1.0f, 1.0f, 1.0f}, LengthCase{2.0f, 2.0f, 1.0f},
                                           LengthCase{1.0f, 0.5f, 2.0f}, LengthCase{0.5f, 1.0f, 0.5f}));

TEST_F(SoundFixture, EachSoundSetsItsOwnVolumePitchAndPosition) {
  SoundManager& sounds = Install();
  sounds.Spawn(Clip(0.5f), Vector3(5, 0, 0), 0.8f, 1.1f);
  SoundPlayer& player = *Players(t.World()).at(0);
  EXPECT_FLOAT_EQ(SourceOf(player).volume, 0.8f);  // master volume off: exactly as passed
  // Longer than the first sound, which lasts 0.5 / 1.1 or about 0.45 s, so its player is idle and
  // free for the next spawn.
  t.Seconds(1.0f);
  ASSERT_EQ(Pool().NumIdle(), 1);

  sounds.useMasterVolume = true;
  sounds.masterVolume = 0.5f;
  // No pitch is passed, so the default of 1 must replace the 1.1 left by the first sound. The
  // volume becomes 0.8 * 0.5 = 0.4.
  sounds.Spawn(Clip(0.5f), Vector3(0, 7, 0), 0.8f);
  EXPECT_EQ(Pool().NumTotal(), 1);  // the same player, reused
  EXPECT_FLOAT_EQ(SourceOf(player).volume, 0.4f);
  EXPECT_FLOAT_EQ(SourceOf(player).pitch, 1.0f);
  EXPECT_EQ(SourceOf(player).GetTransform().Position(), Vector3(0, 7, 0));
  EXPECT_EQ(SourceOf(player).Time(), 0.0f);
}

TEST_F(SoundFixture, StretchStartsAtFromAndStopsAfterItsLengthOfFrameTime) {
  SoundManager& sounds = Install();
  // From and to are fractions of the clip: 0.25 * 2 s starts it at 0.5 s, and (0.75 - 0.25) * 2 s
  // lets it play for 1 s.
  sounds.SpawnFromTo(Clip(2.0f), Vector3(0), 0.25f, 0.75f);
  SoundPlayer& player = *Players(t.World()).at(0);
  EXPECT_FLOAT_EQ(SourceOf(player).Time(), 0.5f);
  EXPECT_TRUE(SourceOf(player).IsPlaying());
  t.Seconds(0.75f);
  EXPECT_TRUE(SourceOf(player).IsPlaying());
  EXPECT_EQ(Pool().NumActive(), 1);
  // This fourth frame reaches 1 s. The clip itself has sound left after that point, so the player
  // has to stop the source.
  t.Frame();
  EXPECT_FALSE(SourceOf(player).IsPlaying());
  EXPECT_EQ(Pool().NumIdle(), 1);
}

TEST_F(SoundFixture, NothingToPlayGivesThePlayerBackWithinTheCall) {
  SoundManager& sounds = Install();
  // A player is taken and handed back before the call returns, with no frame run. The calls after
  // this one leave the pool at one idle player.
  sounds.SpawnFromTo(Clip(2.0f), Vector3(0), 0.5f, 0.5f);  // empty stretch
  EXPECT_EQ(Pool().NumIdle(), 1);
  EXPECT_FALSE(SourceOf(*Players(t.World()).at(0)).IsPlaying());
  sounds.SpawnFromTo(Clip(2.0f), Vector3(0), 0.75f, 0.25f);  // backwards
  sounds.Spawn(nullptr, Vector3(0));                         // no clip
  sounds.SpawnRandom({}, Vector3(0));                        // no clips at all
  EXPECT_EQ(Pool().NumIdle(), 1);
  EXPECT_EQ(Pool().NumActive(), 0);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "SpawnRandom was given no clips"));
}

TEST_F(SoundFixture, SpawnRandomPlaysOneOfTheClips) {
  SoundManager& sounds = Install();
  const std::vector<engine::audio::AudioClipPtr> clips{Clip(0.25f), Clip(0.5f), Clip(0.75f)};
  std::set<const engine::audio::AudioClip*> played;
  // If the three clips are equally likely, the chance that 60 draws miss one of them is about 1 in
  // 10 billion.
  for (int i = 0; i < 60; ++i) {
    sounds.SpawnRandom(clips, Vector3(0));
    // The search also returns idle players, so only a source that is playing counts as this
    // round's choice.
    for (SoundPlayer* p : Players(t.World()))
      if (SourceOf(*p).IsPlaying()) played.insert(SourceOf(*p).clip.get());
    // Outlasts the longest clip, 0.75 s, so each round starts with no sound left over.
    t.Seconds(1.0f);
  }
  EXPECT_EQ(played,
            (std::set<const engine::audio::AudioClip*>{clips[0].get(), clips[1].get(), clips[2].get()}));
}

TEST_F(SoundFixture, ASoundOutlivingItsManagerStillGoesBackToThePool) {
  SoundManager& sounds = Install();
  sounds.Spawn(Clip(0.5f), Vector3(0));
  // The player's way back to the pool must not run through the manager, which is gone before the
  // sound ends.
  t.World().DestroyImmediate(sounds.GetGameObject());
  t.Seconds(0.5f);
  EXPECT_EQ(Pool().NumIdle(), 1);
  EXPECT_EQ(Pool().NumActive(), 0);
}

TEST_F(SoundFixture, BadInstallerContentIsReportedAndReplaced) {
  // The fields are spoiled before Install(), which hands the installer to the container. This is
  // the fixture's own copy, so the loaded asset stays as it was.
  installer.soundPlayerTemplate = nullptr;
  installer.poolSize = -1;
  SoundManager& sounds = Install();
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "field 'soundPlayerTemplate'"));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "field 'poolSize' is -1"));
  EXPECT_EQ(Pool().MaxIdleSize(), SoundPlayerInstaller::kDefaultPoolSize);
  sounds.Spawn(Clip(0.5f), Vector3(0));
  // Even without a template the replacement player has a working source, so the game still has
  // sound.
  EXPECT_TRUE(SourceOf(*Players(t.World()).at(0)).IsPlaying());
}

TEST_F(SoundFixture, AManagerWithoutAPoolReportsItAndPlaysNothing) {
  // Made without Install(), so nothing is injected into it. The spawn must log the error and
  // return without creating a player.
  SoundManager& lone = t.Create("Unbound").AddComponent<SoundManager>();
  lone.Spawn(Clip(0.5f), Vector3(0));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "no sound player pool was injected"));
  EXPECT_TRUE(Players(t.World()).empty());
}

}  // namespace
}  // namespace soundtest
