/*
 * Checks the amounts a PlayerResourceBase keeps per resource and how it starts and stops the
 * sensors below it. Gains and drops go through the holder, and a counter on OnResourceUpdated
 * shows which of them really changed something. The holder becomes active in its first frame and
 * ignores changes before that and after Stop. Entries are told apart by asset and not by id, which
 * is why the fixture has two resources with the same id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ResourceScene.h"
#include "runner/resources/ResourceSensorBase.h"

namespace resources_test {
namespace {

using Qorvex::Runner::PlayerResourceBase;
using Qorvex::Runner::ResourceSensorBase;

// A holder on a live character, started (one frame stepped), counting its update events.
class HolderTest : public ::testing::Test, protected ResourceScene {
 protected:
  HolderTest() {
    holder.OnResourceUpdated.Add([this](PlayerResourceBase& h) {
      EXPECT_EQ(&h, &holder);
      ++updates;
    });
  }
  // An empty result means that the holder has no entry, which differs from an entry that has come
  // down to 0.
  std::optional<float> Held(const ResourceDataPtr& r) const {
    const float* held = holder.Find(r);
    return held ? std::optional<float>(*held) : std::nullopt;
  }

  ResourceDataPtr glove = MakeResource(1);
  ResourceDataPtr twin = MakeResource(1);  // same id, another asset: another resource
  // The fixture itself steps no frame: each test does so, which leaves room to check a holder that
  // has not started yet.
  PlayerResourceBase& holder = Object("Character", {}).AddComponent<PlayerResourceBase>();
  int updates = 0;
};

// One change to make; onTwin applies it to the twin asset instead of glove.
struct Op {
  enum Kind { Gain, Drop } kind;
  float amount;
  bool onTwin = false;
};
struct AmountCase {
  const char* name;
  std::vector<Op> ops;
  // What glove should hold after all the operations; empty if it should have no entry.
  std::optional<float> gloveHeld;
  int updates;
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class HolderAmountTest : public HolderTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(HolderAmountTest, GainsAndDropsChangeTheEntryAndRaiseOneUpdateEach) {
  // Without this frame the holder would still be inactive and would ignore every operation.
  t.Frame();
  for (const Op& op : GetParam().ops) {
    const ResourceDataPtr& r = op.onTwin ? twin : glove;
    op.kind == Op::Gain ? holder.GainResource(r, op.amount) : holder.DropResource(r, op.amount);
  }
  // Only glove is looked up, even when an operation went to the twin. In the last case the twin's
  // gain raises the one update, and the drop of 1 finds no entry for glove and is ignored.
  EXPECT_EQ(Held(glove), GetParam().gloveHeld);
  EXPECT_EQ(updates, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    Holder, HolderAmountTest,
    ::testing::Values(AmountCase{"FirstGainCreatesTheEntry", {{Op::Gain, 1}}, 1.0f, 1},
                      AmountCase{"GainsAdd", {{Op::Gain, 1}, {Op::Gain, 0.5f}}, 1.5f, 2},
                      AmountCase{"DropSubtracts", {{Op::Gain, 2}, {Op::Drop, 0.5f}}, 1.5f, 2},
                      AmountCase{"DropPastZeroGoesNegative", {{Op::Gain, 1}, {Op::Drop, 3}}, -2.0f, 2},
                      AmountCase{"DropOfANeverGainedResourceIsIgnored", {{Op::Drop, 1}}, std::nullopt, 0},
                      AmountCase{"SameIdOtherAssetIsAnotherResource",
                                 {{Op::Gain, 2, true}, {Op::Drop, 1}},
                                 std::nullopt,
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct HasCase {
  const char* name;
  // Empty means that glove is never gained, so the holder has no entry to compare with.
  std::optional<float> held;
  float asked;
  bool expected;
};
void PrintTo(const HasCase& c, std::ostream* os) { *os << c.name; }

class HolderHasTest : public HolderTest, public ::testing::WithParamInterface<HasCase> {};

TEST_P(HolderHasTest, HasResourceComparesWithTheHeldAmount) {
  t.Frame();
  if (GetParam().held) {
    // Gaining 5 first makes an entry, and the drop then brings it to the wanted amount, which may
    // be negative: for -1 the drop is 6.
    holder.GainResource(glove, 5.0f);
    holder.DropResource(glove, 5.0f - *GetParam().held);
  }
  EXPECT_EQ(holder.HasResource(glove, GetParam().asked), GetParam().expected);
  holder.Stop();  // the answer does not depend on the holder being active
  EXPECT_EQ(holder.HasResource(glove, GetParam().asked), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Holder, HolderHasTest,
                         ::testing::Values(HasCase{"Exactly", 2.0f, 2.0f, true},
                                           HasCase{"JustShort", 1.9f, 2.0f, false},
                                           HasCase{"NoEntry", std::nullopt, 2.0f, false},
                                           HasCase{"NoEntryAskedNothing", std::nullopt, 0.0f, false},
                                           HasCase{"OverdrawnHolderHasNoPositiveAmount", -1.0f, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HolderTest, InactiveHolderIgnoresGainsAndDrops) {
  holder.GainResource(glove, 1.0f);  // before its first frame it is not active yet
  EXPECT_EQ(Held(glove), std::nullopt);

  t.Frame();
  holder.GainResource(glove, 2.0f);
  holder.Stop();
  holder.GainResource(glove, 1.0f);
  holder.DropResource(glove, 1.0f);
  EXPECT_EQ(Held(glove), 2.0f);
  // Only the gain of 2 between start and Stop was counted; ignored calls raise no update.
  EXPECT_EQ(updates, 1);
}

TEST_F(HolderTest, NullResourceIsNeverHeld) {
  t.Frame();
  holder.GainResource(nullptr, 1.0f);
  holder.DropResource(nullptr, 1.0f);
  EXPECT_TRUE(holder.Resources.empty());
  // Even asking for 0 fails, as it does for a resource without an entry.
  EXPECT_FALSE(holder.HasResource(nullptr, 0.0f));
  EXPECT_EQ(updates, 0);
}

// Notes every Init and Stop it gets, in one log shared by all sensors of a test.
class NotingSensor : public ResourceSensorBase {
 public:
  // Belongs to the test and must outlive the calls; while it is null nothing is noted.
  std::vector<std::string>* log = nullptr;
  void Init(PlayerResourceBase& holder) override {
    ResourceSensorBase::Init(holder);
    if (log) log->push_back("Init:" + Name());
  }
  void Stop() override {
    ResourceSensorBase::Stop();
    if (log) log->push_back("Stop:" + Name());
  }
};

TEST_F(HolderTest, StartHandsItselfToEverySensorBelowInHierarchyOrder) {
  std::vector<std::string> log;
  engine::Transform& root = holder.GetTransform();
  auto sensor = [&](engine::GameObject& go) -> NotingSensor& {
    auto& s = go.AddComponent<NotingSensor>();
    s.log = &log;
    return s;
  };
  engine::GameObject& front = Object("Front", {}, &root);
  engine::GameObject& frontTip = Object("FrontTip", {}, &front.GetTransform());
  engine::GameObject& back = Object("Back", {}, &root);
  // Sensors on inactive objects must be started and stopped as well, so Back is expected in both
  // logs.
  back.SetActive(false);
  engine::GameObject& elsewhere = Object("Elsewhere", {});
  sensor(holder.GetGameObject());
  // FrontTip gets its sensor before Front does, so the expected log can only come from the
  // hierarchy and not from the order of adding.
  sensor(frontTip);
  NotingSensor& inFront = sensor(front);
  NotingSensor& inactive = sensor(back);
  NotingSensor& outsider = sensor(elsewhere);

  t.Frame();
  // A parent comes before its children and a whole branch before the next sibling. Elsewhere is
  // not below the holder and is left out.
  EXPECT_EQ(log, (std::vector<std::string>{"Init:Character", "Init:Front", "Init:FrontTip", "Init:Back"}));
  EXPECT_TRUE(holder._isActive);
  EXPECT_TRUE(inactive.IsActive);
  EXPECT_EQ(inactive.PlayerResource.Get(), &holder);
  EXPECT_FALSE(outsider.IsActive);
  EXPECT_EQ(outsider.PlayerResource.Get(), nullptr);

  log.clear();
  // Destroyed at once, so the sensor is already gone when Stop runs in the same frame.
  World().DestroyImmediate(frontTip);  // a sensor gone since Start is skipped
  holder.Stop();
  EXPECT_EQ(log, (std::vector<std::string>{"Stop:Character", "Stop:Front", "Stop:Back"}));
  EXPECT_FALSE(holder._isActive);
  EXPECT_FALSE(inFront.IsActive);
}

}  // namespace
}  // namespace resources_test
