/*
 * Checks the pools a Container builds for a component type: items come from a template or a
 * factory, are injected, go out through Spawn and return through Despawn. Player needs a Mixer in
 * its Construct, and its nested Pool logs the hooks so that a test can see when they run. A
 * returned item stays idle and is handed out again as the same object, unless the idle limit is
 * reached or its object has been destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::World;
using engine::di::Container;
using engine::di::InjectorRegistry;
using engine::di::MemoryPool;

struct Mixer {};

struct Player : engine::Behaviour {
  Mixer* mixer = nullptr;
  bool awake = false;
  float pitch = 1;
  void Construct(Mixer& m) { mixer = &m; }
  void Awake() override { awake = true; }

  // A pool class with reset hooks, as a game type nests it.
  class Pool : public MemoryPool<Player> {
   public:
    std::vector<std::string> calls;

   protected:
    // Runs when an item is made, while OnSpawned runs on each use: spawning, returning and
    // spawning one item logs created, spawned, despawned, spawned.
    void OnCreated(Player&) override { calls.push_back("created"); }
    void OnSpawned(Player&) override { calls.push_back("spawned"); }
    void OnDespawned(Player& p) override {
      calls.push_back("despawned");
      p.pitch = 1;  // reset for the next user
    }
  };
};

class MemoryPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InjectorRegistry::Register<Player>(); }
  void SetUp() override { c.BindInstance(mixer); }

  // The template copy as the content room will plug it in: a dormant copy of a template.
  static GameObject& CopyTemplate(World& world) {
    // Dormant, so that the pool can inject the Player before awakening it.
    GameObject& copy = world.CreateObject("player", {.dormant = true});
    copy.AddComponent<Player>();
    return copy;
  }

  test::TestWorld t;
  Container c{t.World()};
  Mixer mixer;
};

TEST_F(MemoryPoolTest, ItemsAreMadeFromTheTemplateInjectedAndReused) {
  c.BindMemoryPool<Player, Player::Pool>().FromTemplate(&CopyTemplate);
  auto& pool = c.Resolve<Player::Pool>();
  EXPECT_EQ(pool.NumTotal(), 0);  // no initial size: starts empty

  Player& first = pool.Spawn();
  EXPECT_EQ(first.mixer, &mixer);
  EXPECT_TRUE(first.awake);
  // Moves pitch off its default, so the check after the second Spawn fails if OnDespawned did not
  // reset it.
  first.pitch = 1.1f;
  pool.Despawn(first);
  Player& again = pool.Spawn();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.pitch, 1.0f);
  EXPECT_EQ(pool.NumTotal(), 1);
  EXPECT_THAT(pool.calls, ::testing::ElementsAre("created", "spawned", "despawned", "spawned"));
}

TEST_F(MemoryPoolTest, AtMostTheMaximumIdleSizeStaysIdle) {
  c.BindMemoryPool<Player, Player::Pool>().WithMaxIdleSize(20).FromTemplate(&CopyTemplate);
  auto& pool = c.Resolve<Player::Pool>();
  std::vector<Player*> playing;
  // One more than the idle limit of 20. The limit does not cap active items, so all 21 spawns
  // succeed, and the last Despawn finds 20 items already idle.
  for (int i = 0; i < 21; ++i) playing.push_back(&pool.Spawn());
  EXPECT_EQ(pool.NumActive(), 21);
  for (Player* p : playing) pool.Despawn(*p);
  EXPECT_EQ(pool.NumIdle(), 20);
  EXPECT_TRUE(playing.back()->GetGameObject().IsDestroyRequested());  // the surplus one
  // Despawn has merely requested the destruction of the surplus object; the totals are checked
  // after a frame has carried it out.
  t.Frame();
  EXPECT_EQ(pool.NumTotal(), 20);
  EXPECT_EQ(t.World().FindObjectsOfType<Player>(true).size(), 20u);
}

TEST_F(MemoryPoolTest, InitialSizeIsMadeWithThePoolAndFactoriesMayMakeLiveItems) {
  int made = 0;
  c.BindMemoryPool<Player>().WithInitialSize(3).FromFactory([&](Container& container) -> Player& {
    ++made;
    // Not dormant, unlike the template copy, so the item is already live when the pool receives
    // it.
    GameObject& go = container.GetWorld().CreateObject("live");
    return go.AddComponent<Player>();
  });
  auto& pool = c.Resolve<MemoryPool<Player>>();
  // Resolving the pool makes the three items before any Spawn. The Spawn below takes one of them,
  // so made stays at 3.
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.NumIdle(), 3);
  pool.Spawn();
  EXPECT_EQ(made, 3);
}

TEST_F(MemoryPoolTest, ItemsDestroyedFromOutsideAreForgotten) {
  c.BindMemoryPool<Player, Player::Pool>().FromTemplate(&CopyTemplate);
  auto& pool = c.Resolve<Player::Pool>();
  Player& p = pool.Spawn();
  pool.Despawn(p);
  // The item is idle when its object goes away. The pool must drop the dead entry and make a new
  // item on the next Spawn, which leaves a total of 1, not 2.
  t.World().DestroyImmediate(p.GetGameObject());  // its scene went away
  EXPECT_EQ(pool.NumIdle(), 0);
  Player& fresh = pool.Spawn();
  EXPECT_TRUE(fresh.GetGameObject().IsAlive());
  EXPECT_EQ(pool.NumTotal(), 1);
}

TEST_F(MemoryPoolTest, MisuseFailsLoudly) {
  c.BindMemoryPool<Player, Player::Pool>().FromTemplate(&CopyTemplate);
  auto& pool = c.Resolve<Player::Pool>();
  Player& p = pool.Spawn();
  pool.Despawn(p);
  // An item listed as idle twice could be handed to two users at once.
  EXPECT_THROW(pool.Despawn(p), std::logic_error);  // twice
  Player& stranger = t.Create("stranger").AddComponent<Player>();
  EXPECT_THROW(pool.Despawn(stranger), std::logic_error);

  Container noFactory(t.World());
  // With neither FromTemplate nor FromFactory the pool has no way to make an item. The check below
  // spans Resolve and Spawn, so a throw from either satisfies it.
  noFactory.BindMemoryPool<Player>();
  EXPECT_THROW(noFactory.Resolve<MemoryPool<Player>>().Spawn(), std::logic_error);
  EXPECT_THROW(Container(t.World()).BindMemoryPool<Player>().WithMaxIdleSize(-1), std::logic_error);
}

}  // namespace
