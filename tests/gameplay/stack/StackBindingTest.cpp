// A level scene's container hands the glove holder the stack on its own object (LevelInstaller's
// step 9), under the interface and under its own type.
#include <gtest/gtest.h>

#include "framework/support/FrameworkWorld.h"
#include "gameplay/stack/LinearStackModule.h"
#include "gameplay/stack/PlayerResource.h"
#include "gameplay/stack/StackTypes.h"
#include "runner/resources/RunnerResourceTypes.h"

namespace {

TEST(StackBinding, TheLevelContainerInjectsTheSiblingStack) {
  test::FrameworkWorld w;
  auto& types = w.World().Module<engine::Assets>().Types();  // the framework's are in already
  // Both sets of types are registered before the project is built and before the scene's
  // components are added.
  Qorvex::Runner::RegisterRunnerResourceTypes(types);
  Farebolt::RegisterStackTypes(types);
  w.BuildProject();
  w.MakeKeeper();
  Stackyard::Player::LinearStackModule* own = nullptr;
  Stackyard::Player::LinearStackModule* other = nullptr;
  Farebolt::Player::PlayerResource* holder = nullptr;
  w.LoadLevelInCode("1", 1, [&](engine::Scene& scene) {
    engine::World& world = w.World();
    // Created before the player, so a lookup that simply took the first stack in the scene would
    // find this one and fail the test. Both objects are dormant, so they do not awaken while they
    // are still being put together.
    engine::GameObject& decoy = world.CreateObject("Decoy", {.scene = &scene, .dormant = true});
    other = &decoy.AddComponent<Stackyard::Player::LinearStackModule>();
    engine::GameObject& player = world.CreateObject("Player", {.scene = &scene, .dormant = true});
    own = &player.AddComponent<Stackyard::Player::LinearStackModule>();
    holder = &player.AddComponent<Farebolt::Player::PlayerResource>();
  });
  ASSERT_NE(holder, nullptr);
  // Both sides are compared as the interface type, because a base pointer can have a different
  // address from the object it belongs to.
  EXPECT_EQ(holder->_stackModule.Get(), static_cast<Stackyard::Player::IStackModule*>(own));
  EXPECT_NE(holder->_stackModule.Get(), static_cast<Stackyard::Player::IStackModule*>(other));
  // The container must supply these in the same pass as the stack.
  EXPECT_NE(holder->_signalBus, nullptr);
  EXPECT_NE(holder->_storageManager, nullptr);
  EXPECT_FALSE(w.Log().Contains(engine::LogLevel::Error, "PlayerResource"));
}

}  // namespace
