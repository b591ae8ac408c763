// The punch sensor spends gloves on commuters ahead: MaxDrop gloves fly, each landing knocks the
// commuter for five points; with too few gloves nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PowerupRig.h"
#include "gameplay/powerup/PunchGlove.h"
#include "gameplay/stack/ResourceDropDestroy.h"

namespace playtest {
namespace {

// Throws gloves at a commuter ahead by calling the punch sensor's trigger directly, then lets time
// run until they land. Gloves leave the stack during the call, while the points come with the
// landing, so tests look at the log both before and after advancing time. The constructor gives
// the glove its preview template before any glove is gained.
class Punch : public PowerupRig, public ::testing::Test {
 protected:
  Punch() {
    glove->preview3d =
        Template("templates/Glove", R"({"name": "Glove", "components": [{"type": "PunchGlove"}]})");
    Build();
    Wake();
    t.Frame();
  }
  engine::GameObject& Target() {
    engine::GameObject& c = Commuter("Ahead", {0, 0, 3});
    c.AddComponent<Farebolt::Helper::ResourceDropDestroy>();
    return c;
  }
};

TEST_F(Punch, WithTwoGlovesAMaxDropOfOneThrowsOneAndTheLandingKnocksTheCommuter) {
  holder->GainResource(glove, 1.0f);
  holder->GainResource(glove, 1.0f);
  engine::Ref<engine::GameObject> commuter(Target());
  log.clear();
  // Only the difference is checked, so points already in the score do not matter.
  const int before = storage.CurrentScore();
  punch->OnTriggerEnter(*commuter->GetComponent<engine::Collider>());
  // Nothing but the throw is logged yet; the punch and the popup follow when the glove lands,
  // within the next 0.2 s.
  EXPECT_EQ(log, std::vector<std::string>{"move"});
  EXPECT_EQ(stack->Count(), 1);
  EXPECT_EQ(*holder->Find(glove), 1.0f);
  t.Seconds(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "punch @(0.00,0.00,3.00)", "popup +5 @(0.00,2.00,3.00)"}));
  EXPECT_EQ(storage.CurrentScore(), before + 5);
  EXPECT_FALSE(commuter.Get());
}

TEST_F(Punch, WithNoGloveNothingHappensAndTheCommuterStays) {
  engine::Ref<engine::GameObject> commuter(Target());
  log.clear();
  punch->OnTriggerEnter(*commuter->GetComponent<engine::Collider>());
  t.Seconds(0.2f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(storage.CurrentScore(), 0);
  EXPECT_TRUE(commuter.Get());
}

TEST_F(Punch, TooFewGlovesForTheMaxDropThrowNone) {
  holder->GainResource(glove, 1.0f);
  engine::GameObject& commuter = Target();
  // Two gloves are needed and one is held, so none is spent: the throw is all or nothing.
  commuter.GetComponent<Qorvex::Runner::ResourceDrop>()->maxDrop = 2.0f;
  log.clear();
  punch->OnTriggerEnter(*commuter.GetComponent<engine::Collider>());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(stack->Count(), 1);
}

TEST_F(Punch, AGloveLandingAfterItsCommuterIsGoneStillScoresWhereItWasLastSeen) {
  holder->GainResource(glove, 1.0f);
  holder->GainResource(glove, 1.0f);
  engine::GameObject& commuter = Target();
  commuter.GetComponent<Qorvex::Runner::ResourceDrop>()->maxDrop = 2.0f;
  log.clear();
  const int before = storage.CurrentScore();
  punch->OnTriggerEnter(*commuter.GetComponent<engine::Collider>());
  // Destroyed while both gloves are in flight; the reference must not be used from here on. Each
  // landing still logs the last position and adds 5, making 10.
  World().DestroyImmediate(commuter);
  t.Seconds(0.2f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"move", "move", "punch @(0.00,0.00,3.00)", "popup +5 @(0.00,2.00,3.00)",
                                      "punch @(0.00,0.00,3.00)", "popup +5 @(0.00,2.00,3.00)"}));
  EXPECT_EQ(storage.CurrentScore(), before + 10);
}

}  // namespace
}  // namespace playtest
