// What only shows draws its own random numbers: a run whose effects draw more (extra particles every
// frame, extra camera shakes) leaves the same world as the plain run.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/effects/CameraShaker.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/render/ParticleStopAction.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Preferences.h"
#include "game/session/GameSession.h"
#include "game/session/WorldDigest.h"
#include "support/TempFolder.h"

namespace {

struct Played {
  std::string digest;
  int particlesSeen = 0;  // particles alive, summed over the frames
  int score = -1;
};

// The board-ride level (close-call flashes, the ride's trail, the win's confetti) played from its
// replay recording; with `noisy`, every playing emitter that outlives its particles spawns three more
// each frame, and the camera is shaken every half second.
Played Play(bool noisy) {
  engine::LogCapture log;
  test::TempFolder data;
  engine::Preferences preferences;
  engine::World world;
  engine::WireWorld(world, &preferences);
  world.Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/content");
  world.GetRandom().Seed(24301);
  Farebolt::Session::GameSession session{world, preferences, engine::DataFolder(data.Path())};
  session.Compose();
  auto recording =
      engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/reliability/replay/data/PowerUp.txt");
  EXPECT_TRUE(recording);
  if (!recording) return {};
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  EXPECT_TRUE(session.LoadLevel(10));
  Played run;
  for (int frame = 0; frame < 3000 && !session.Outcome(); ++frame) {
    world.Step(1.0f / 60.0f);
    for (engine::render::ParticleSystem* ps : world.FindObjectsOfType<engine::render::ParticleSystem>()) {
      if (noisy) {
        // More particles where that changes nothing but the particles: an emitter that removes its
        // object when its last particle dies would live longer, and the world's objects would differ.
        if (ps->IsPlaying() && ps->stopAction == engine::render::ParticleStopAction::None) ps->Emit(3);
      }
      run.particlesSeen += ps->ParticleCount();
    }
    if (noisy && frame % 30 == 0) world.Module<engine::effects::CameraShaker>().Shake({});
  }
  EXPECT_EQ(session.Outcome(), Qorvex::GameState::Complete);
  run.score = session.OutcomeScore();
  run.digest = Farebolt::Session::WorldDigest(world, preferences, engine::DataFolder(data.Path()));
  return run;
}

TEST(EffectRandomnessTest, MoreParticlesAndShakesLeaveTheSameWorld) {
  const Played plain = Play(false);
  const Played noisy = Play(true);
  ASSERT_FALSE(plain.digest.empty());
  EXPECT_GT(noisy.particlesSeen, plain.particlesSeen + 1000) << "the noisy run did draw more";
  EXPECT_EQ(noisy.score, plain.score);
  EXPECT_EQ(noisy.digest, plain.digest);
}

}  // namespace
