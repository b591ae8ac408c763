// Every area's types go into one registry without a clash, as the game and the tools build it.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "gameplay/GameTypes.h"

namespace {

TEST(GameTypesTest, EveryAreaRegistersIntoOneRegistry) {
  engine::World world;
  auto& types = world.Module<engine::Assets>().Types();
  ASSERT_NO_THROW(Farebolt::RegisterGameTypes(types));
  for (const char* name : {"LevelInstaller", "GameManager", "SoundManager", "Path", "PathRunner"})
    EXPECT_NE(types.Find(name), nullptr) << name;
}

}  // namespace
