/*
 * Writes resource, processor and template files, loads them through the asset system and checks
 * that the components built from them work together. The pickup and the commuter both name the
 * same resource file, and the holder matches resources by asset, so a gain from one can pay the
 * price of the other only if loading gave both the same object. A second test covers how
 * ResourceDrop corrects maxDrop.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceScene.h"
#include "engine/scene/Instantiate.h"
#include "runner/resources/ResourceDrop.h"
#include "runner/resources/ResourceGainCollectible.h"
#include "runner/resources/ResourceProcessor_Max.h"

namespace resources_test {
namespace {

using Qorvex::Runner::PlayerResourceBase;
using Qorvex::Runner::ResourceDrop;
using Qorvex::Runner::ResourceEntity;
using Qorvex::Runner::ResourceGainCollectible;
using Qorvex::Runner::ResourceProcessorBase;

class ResourceContentTest : public ::testing::Test, protected ResourceScene {
 protected:
  // Joins every log line whatever its level. It explains a failed load, and at the end an empty
  // result shows that nothing was logged at all.
  std::string Errors() {
    std::string out;
    for (const auto& line : t.Log().Lines()) out += line.text + "\n";
    return out;
  }
};

TEST_F(ResourceContentTest, AssetsAndComponentsReadFromContentShareOneResource) {
  Write("templates/GloveModel.json", R"({"name": "GloveModel"})");
  Write(
      "resources/Glove.json",
      R"({"type": "ResourceData", "id": 7, "preview": "icons/glove", "preview3d": "templates/GloveModel"})");
  Write("processors/Max.json", R"({"type": "ResourceProcessor_Max"})");
  auto pickup = Template("templates/Pickup", R"({
    "name": "Pickup", "tag": "Resource",
    "components": [{"type": "ResourceGainCollectible", "resourceData": "resources/Glove", "gain": 2,
                    "destroyOnCollect": false, "effectSpawn": "spawn"}],
    "children": [{"name": "Spawn", "id": "spawn", "transform": {"position": [0, 1, 0]}}]
  })");
  auto commuter = Template("templates/Commuter", R"({
    "name": "Commuter", "tag": "Obstacle",
    "components": [{"type": "ResourceDrop", "resourceData": "resources/Glove", "drop": 2, "maxDrop": 0}]
  })");
  ASSERT_TRUE(pickup && commuter) << Errors();

  auto* collectible = engine::InstantiateAs<ResourceGainCollectible>(*pickup);
  auto* price = engine::InstantiateAs<ResourceDrop>(*commuter);
  ASSERT_TRUE(collectible && price);
  ASSERT_NE(collectible->ResourceData(), nullptr);
  EXPECT_EQ(collectible->ResourceData()->Id(), 7);
  EXPECT_EQ(collectible->ResourceData()->Preview(), "icons/glove");
  EXPECT_NE(collectible->ResourceData()->Preview3d(), nullptr);
  EXPECT_EQ(collectible->Gain(), 2.0f);
  EXPECT_FALSE(collectible->destroyOnCollect);
  ASSERT_TRUE(collectible->effectSpawn);
  EXPECT_EQ(&collectible->effectSpawn->GetGameObject(),
            &collectible->GetTransform().GetChild(0).GetGameObject())
      << "the spawn point of a copy is the copy's own child";
  EXPECT_EQ(price->MaxDrop(), 2.0f) << "maxDrop authored as 0 is kept at drop";

  // The pickup's resource and the commuter's are one asset, so what one gives the other asks for.
  auto& holder = Object("Character", {}).AddComponent<PlayerResourceBase>();
  // The holder accepts gains only once its first frame has run.
  t.Frame();
  holder.GainResource(collectible->ResourceData(), collectible->Gain());
  // The gain of 2 just covers the price: maxDrop was written as 0 and raised to drop, which is 2.
  EXPECT_TRUE(holder.HasResource(price->ResourceData(), price->MaxDrop()));

  auto processor = Assets().Load<ResourceProcessorBase>("processors/Max");
  ASSERT_NE(processor, nullptr) << Errors();
  const std::vector<ResourceEntity> amounts{{1, 0.0f}, {2, 4.0f}};
  // The result points into the list that was passed in, so it is compared by address; 4 beats 0.
  EXPECT_EQ(processor->ProcessResources(amounts), &amounts[1]);
  EXPECT_EQ(Errors(), "");
}

TEST(ResourceDropTest, MaxDropAuthoredAsZeroOrLessIsKeptAtDrop) {
  const struct {
    // Only a maxDrop of 0 or less is replaced. In the third case 0.5 stays although it is below
    // drop.
    float drop, maxDrop, expected;
  } cases[] = {{1, 0, 1}, {1, -2, 1}, {2, 0.5f, 0.5f}, {1, 3, 3}};
  test::TestWorld t;
  auto& price = t.Create("Commuter").AddComponent<ResourceDrop>();
  for (const auto& c : cases) {
    price.drop = c.drop;
    price.SetMaxDrop(c.maxDrop);
    // Called by hand after both values are set, because the correction needs the two together.
    price.OnValidate();
    EXPECT_EQ(price.MaxDrop(), c.expected) << c.drop << " " << c.maxDrop;
  }
}

}  // namespace
}  // namespace resources_test
