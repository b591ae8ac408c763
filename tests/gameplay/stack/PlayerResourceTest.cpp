// The glove holder: a pickup stacks a glove with its effect, points and popup; a throw pops gloves
// off the top and flies them at the target, reporting each landing.
#include "gameplay/stack/PlayerResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "gameplay/powerup/PunchGlove.h"
#include "gameplay/stack/LinearStackModule.h"
#include "gameplay/support/PowerScene.h"

namespace playtest {
namespace {

using Farebolt::Player::PlayerResource;

// Checks how a holder and the stack beside it share the work of gaining and dropping gloves. The
// fixture builds one dormant player, fills in the holder's fields, then wakes it and steps a
// frame, so each test begins with an active holder. Tests call the holder directly and read the
// results from the stack count, the held amount, the stored score and the inherited signal log.
// Landings need stepped frames of 0.02 s, while the pop and the move signal happen inside the drop
// call.
class Holder : public PowerScene, public ::testing::Test {
 protected:
  Holder() {
    glove->preview3d = Template("templates/Glove", R"({"name": "Glove", "components": [
      {"type": "ParticleSystem", "id": "trail", "playOnAwake": false},
      {"type": "PunchGlove", "trail": "trail"}]})");
    // Dormant, so the storage, bus and effect fields are set before the holder wakes.
    player = &Object("Player", {0, 0, 1}, nullptr, true);
    stack = &player->AddComponent<Stackyard::Player::LinearStackModule>();
    holder = &player->AddComponent<PlayerResource>();
    holder->_storageManager = &storage;
    holder->_signalBus = &bus;
    holder->collectEffect = Template("templates/Collect", R"({"name": "CollectFx"})");
    holder->punchHitEffect = Template("templates/Hit", R"({"name": "HitFx"})");
    World().Awaken(*player);
    t.Frame();  // the holder starts: active, sensors handed over
  }
  // Inactive objects are counted too, and each matching name adds one.
  int Named(const std::string& name) const {
    int n = 0;
    World().VisitObjects(true, [&](engine::GameObject& go) {
      n += go.Name() == name;
      return true;
    });
    return n;
  }
  // Hides the inherited non-const accessor so that the const Named can visit the world.
  engine::World& World() const { return const_cast<Holder*>(this)->PowerScene::World(); }

  engine::GameObject* player = nullptr;
  Stackyard::Player::LinearStackModule* stack = nullptr;
  PlayerResource* holder = nullptr;
};

TEST_F(Holder, CollectingStacksAGloveWithItsEffectPointsAndPopup) {
  holder->GainResource(glove, 1.0f);
  // The popup appears two units above the player, who stands at (0,0,1).
  EXPECT_EQ(log, (std::vector<std::string>{"collect", "popup +2 @(0.00,2.00,1.00)"}));
  EXPECT_EQ(storage.CurrentScore(), 2);
  EXPECT_EQ(*holder->Find(glove), 1.0f);
  ASSERT_EQ(stack->Count(), 1);
  EXPECT_NE(stack->resourcePreviews[0]->GetComponent<Farebolt::Player::PunchGlove>(), nullptr);
  EXPECT_EQ(Named("CollectFx"), 1);
  engine::GameObject* fx = World().Find("CollectFx");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->GetTransform().Forward().y, 1.0f, 1e-5f);  // pointing up
}

TEST_F(Holder, AnInactiveHolderStillStacksButHoldsNothing) {
  // Once stopped, the holder no longer records amounts, so Find gives null although the preview is
  // stacked.
  holder->Stop();
  holder->GainResource(glove, 1.0f);
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_EQ(holder->Find(glove), nullptr);
}

TEST_F(Holder, AThrowOfTwoPopsTwoAndReportsBothLandings) {
  for (int i = 0; i < 3; ++i) holder->GainResource(glove, 1.0f);
  // Index 2 is the top of three; the Ref still reaches the glove after the pop and reads null once
  // it is destroyed.
  engine::Ref<engine::GameObject> top(stack->resourcePreviews[2].Get());
  log.clear();
  int landed = 0;
  holder->DropResource(glove, 2.0f, {0, 0, 4}, [&landed] { ++landed; });
  EXPECT_EQ(log, (std::vector<std::string>{"move", "move"}));
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_EQ(*holder->Find(glove), 1.0f);
  EXPECT_EQ(top->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(top->GetComponent<Farebolt::Player::PunchGlove>()->trail->IsPlaying());
  t.Frames(7);  // 0.14 s: still flying
  EXPECT_EQ(landed, 0);
  // Nine frames make 0.18 s, so both flights end between 0.14 s and 0.18 s.
  t.Frames(2);
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(log,
            (std::vector<std::string>{"move", "move", "punch @(0.00,0.00,4.00)", "punch @(0.00,0.00,4.00)"}));
  EXPECT_EQ(Named("HitFx"), 2);
  EXPECT_FALSE(top.Get());
  holder->GainResource(glove, 1.0f);  // the next glove goes where the second one was
  EXPECT_NEAR(stack->resourcePreviews[1]->GetTransform().Position().y, 0.2f, 1e-5f);
}

TEST_F(Holder, AskingForMoreGlovesThanStackedThrowsOnlyThoseStacked) {
  holder->GainResource(glove, 1.0f);
  log.clear();
  int landed = 0;
  holder->DropResource(glove, 3.0f, {0, 0, 4}, [&landed] { ++landed; });
  t.Seconds(0.2f);
  EXPECT_EQ(landed, 1);
  // One held minus three asked for leaves -2, while the landing callback ran just once.
  EXPECT_EQ(*holder->Find(glove), -2.0f);  // the amounts were taken all the same
}

TEST_F(Holder, AHalfGloveCountsAsAWholeThrowAndNothingThrowsNothing) {
  for (int i = 0; i < 3; ++i) holder->GainResource(glove, 1.0f);
  log.clear();
  // 1.5 is rounded up to two throws, leaving one of three; a null callback is accepted.
  holder->DropResource(glove, 1.5f, {0, 0, 4}, nullptr);
  EXPECT_EQ(stack->Count(), 1);
  holder->DropResource(glove, 0.0f, {0, 0, 4}, nullptr);
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "move"}));
}

}  // namespace
}  // namespace playtest
