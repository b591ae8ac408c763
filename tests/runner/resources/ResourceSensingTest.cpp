/*
 * Walks a character along +x through trigger boxes and checks what its resource sensors do. The
 * pickup cases build a row of zones, log the holder's gains and the sensor's events in the order
 * they happen, and compare that log with the one expected for the holder's state. The spending
 * test gives one character a sensor that gains and a sensor that pays; both work on the same
 * holder, so what was picked up first decides which obstacle can be satisfied.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ResourceScene.h"
#include "engine/math/Rotation.h"
#include "runner/resources/ResourceDrop.h"
#include "runner/resources/ResourceGainCollectible.h"
#include "runner/resources/ResourceTriggerGain.h"

namespace resources_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Qorvex::Runner::PlayerResourceBase;
using Qorvex::Runner::ResourceDrop;
using Qorvex::Runner::ResourceGain;
using Qorvex::Runner::ResourceGainCollectible;
using Qorvex::Runner::ResourceSensorBase;
using Qorvex::Runner::ResourceTriggerGain;

// A derived holder, as the game's is: the sensor must reach its GainResource, not only the base's.
class NotingHolder : public PlayerResourceBase {
 public:
  // Not owned. It must be set before the first gain, since GainResource writes through it
  // unchecked.
  std::vector<std::string>* log = nullptr;
  // The base runs first, so the logged amount is the one after the credit. A call that credits
  // nothing still leaves a line, ending in "none".
  void GainResource(const ResourceDataPtr& resource, float amount) override {
    PlayerResourceBase::GainResource(resource, amount);
    const float* held = Find(resource);
    log->push_back("gain " + std::to_string(amount) + " held " + (held ? std::to_string(*held) : "none"));
  }
};

// Active is a running holder, Stopped one that had Stop() called after the first frame, Missing a
// character with no holder component.
enum class HolderState { Active, Stopped, Missing };

struct PickupCase {
  const char* name;
  HolderState holder;
  bool collected;  // the pickup was collected and onResourceGained raised
  bool credited;   // and the holder holds its gain
};
// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name; }

class PickupTest : public ::testing::TestWithParam<PickupCase>, protected ResourceScene {
 protected:
  // Along +x: a pickup at 2 (effect spawn point above it, turned), a "Resource" object whose
  // ResourceGain is not a collectible at 4, and an untagged collectible at 6.
  void Build() {
    auto effect = Template("templates/Sparkle", R"({"name": "Sparkle"})");
    ASSERT_NE(effect, nullptr);
    pickup = &Zone("Glove", 2.0f, "Resource");
    // The spawn point is a child of the pickup, but its own pose differs from the pickup's in
    // height and rotation, so an effect placed at the wrong one of the two shows up.
    GameObject& spawn = Object("Spawn", {2.0f, 1.5f, 0.0f}, &pickup->GetTransform());
    spawn.GetTransform().SetRotation(engine::rotation::Euler(0.0f, 90.0f, 0.0f));
    auto& collectible = pickup->AddComponent<ResourceGainCollectible>();
    collectible.resourceData = glove;
    collectible.gain = 1.0f;
    collectible.destroyOnCollect = true;
    collectible.collectEffect = effect;
    collectible.effectSpawn = spawn.GetTransform();

    // The two decoys fail one condition each: this one has the tag but not the collectible type,
    // the next has the type but not the tag.
    plain = &Zone("PlainGain", 4.0f, "Resource");
    plain->AddComponent<ResourceGain>().resourceData = glove;
    untagged = &Zone("Untagged", 6.0f, "Untagged");
    untagged->AddComponent<ResourceGainCollectible>().resourceData = glove;

    GameObject& character = Character();
    if (GetParam().holder != HolderState::Missing) {
      holder = &character.AddComponent<NotingHolder>();
      holder->log = &log;
    }
    // The sensor sits on a child while the holder is on the character, so crediting depends on the
    // sensor finding a holder above itself.
    sensor = &AddSensor<ResourceTriggerGain>(character, "PickupSensor");
    // Records the state at the moment of the event: the gain must already be held and the effect
    // must already exist when listeners are told.
    sensor->onResourceGained.Add([this](ResourceGainCollectible& c) {
      const float* held = holder ? holder->Find(c.ResourceData()) : nullptr;
      log.push_back("gained " + c.Name() + " held " + (held ? std::to_string(*held) : "none") +
                    (World().Find("Sparkle") ? " with effect" : ""));
    });
    // One frame runs with the holder active before it is stopped, so the stopped case differs from
    // the active one in that call alone.
    t.Frame();
    if (GetParam().holder == HolderState::Stopped) holder->Stop();
  }

  ResourceDataPtr glove = MakeResource(1);
  std::vector<std::string> log;
  NotingHolder* holder = nullptr;
  ResourceTriggerGain* sensor = nullptr;
  GameObject* pickup = nullptr;
  GameObject* plain = nullptr;
  GameObject* untagged = nullptr;
};

TEST_P(PickupTest, WalkingThroughPickupsCollectsOnlyTaggedCollectibles) {
  Build();
  // A Ref turns false once its object is destroyed, whereas the raw `pickup` pointer must not be
  // followed after the walk.
  Ref<GameObject> glovePickup = *pickup;
  // With a radius of 0.25 the sensor reaches the unit box at 2 when the character is near x =
  // 1.25, and it has left the box at 6 by x = 6.75, so the walk passes all three zones.
  t.Frames(80);  // to x = 8

  const PickupCase& c = GetParam();
  std::vector<std::string> expected;
  // A stopped holder is still called but holds nothing afterwards. std::to_string prints six
  // decimals, hence "1.000000".
  if (c.holder != HolderState::Missing)
    expected.push_back(c.credited ? "gain 1.000000 held 1.000000" : "gain 1.000000 held none");
  if (c.collected)
    expected.push_back(std::string("gained Glove held ") + (c.credited ? "1.000000" : "none") +
                       " with effect");
  EXPECT_EQ(log, expected);

  EXPECT_EQ(static_cast<bool>(glovePickup), !c.collected) << "a collected pickup is destroyed";
  GameObject* sparkle = World().Find("Sparkle");
  ASSERT_EQ(sparkle != nullptr, c.collected);
  if (sparkle) {
    // The effect takes the spawn point's position; at the pickup's own position it would be 1.5
    // away.
    EXPECT_NEAR(glm::distance(sparkle->GetTransform().Position(), Vector3(2.0f, 1.5f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::rotation::EulerAngles(sparkle->GetTransform().Rotation()).y, 90.0f, 1e-3f);
  }
  EXPECT_NE(World().Find("PlainGain"), nullptr);
  EXPECT_NE(World().Find("Untagged"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sensing, PickupTest,
    ::testing::Values(PickupCase{"ActiveHolder", HolderState::Active, true, true},
                      PickupCase{"StoppedHolderStillCollects", HolderState::Stopped, true, false},
                      PickupCase{"NoHolderLeavesThePickup", HolderState::Missing, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Spends on obstacles the way the game's sensors do: enough held for MaxDrop pays `drop` and
// satisfies the obstacle.
class SpendingSensor : public ResourceSensorBase {
 public:
  // Needs MaxDrop held but takes Drop. The null checks matter because the sensor also passes
  // triggers without a price, such as the glove's own zone.
  void OnTriggerEnter(engine::Collider& other) override {
    auto* price = other.GetGameObject().GetComponent<ResourceDrop>();
    PlayerResourceBase* holder = PlayerResource.Get();
    if (!IsActive || !price || !holder || !holder->HasResource(price->ResourceData(), price->MaxDrop()))
      return;
    // Pay before raising the event: a reaction may destroy the obstacle, so `price` is not used
    // after the Invoke.
    holder->DropResource(price->ResourceData(), price->Drop());
    price->onSatisfied.Invoke();
  }
};

TEST(ResourceSpendingTest, OneGloveSatisfiesTheFirstObstacleOnly) {
  ResourceScene scene;
  ResourceDataPtr glove = MakeResource(1);
  auto& collectible = scene.Zone("Glove", 1.0f, "Resource").AddComponent<ResourceGainCollectible>();
  collectible.resourceData = glove;
  std::vector<std::string> satisfied;
  std::vector<Ref<GameObject>> obstacles;
  for (float x : {3.0f, 5.0f}) {
    GameObject& obstacle = scene.Zone("Obstacle" + std::to_string(static_cast<int>(x)), x, "Obstacle");
    auto& price = obstacle.AddComponent<ResourceDrop>();  // maxDrop 0 is kept at drop (1)
    price.resourceData = glove;
    // `obstacle` is itself a reference, so the capture refers to the GameObject and not to a loop
    // variable that ends with the iteration.
    price.onSatisfied.Add([&satisfied, &obstacle, &scene] {
      satisfied.push_back(obstacle.Name());
      scene.World().Destroy(obstacle);  // a reaction may take the obstacle away at once
    });
    obstacles.emplace_back(obstacle);
  }
  GameObject& character = scene.Character();
  auto& holder = character.AddComponent<PlayerResourceBase>();
  scene.AddSensor<ResourceTriggerGain>(character, "PickupSensor");
  scene.AddSensor<SpendingSensor>(character, "PunchSensor");

  // The second box ends at 5.5, so the walk tests both obstacles. The glove gives 1, the first
  // obstacle takes 1, and at the second 0 is less than the 1 it asks for.
  scene.t.Frames(70);  // to x = 7

  EXPECT_EQ(satisfied, (std::vector<std::string>{"Obstacle3"}));
  EXPECT_FALSE(obstacles[0]);
  EXPECT_TRUE(obstacles[1]);
  // A resource spent down to zero stays listed with amount 0; it is not removed from the holder.
  ASSERT_NE(holder.Find(glove), nullptr);
  EXPECT_EQ(*holder.Find(glove), 0.0f);
}

}  // namespace
}  // namespace resources_test
