// The rooms wired together: a scene loaded through the scene manager has its installer run and its
// components injected before Awake, its services disposed on unload, and a signal fired by one
// injected component reaches another; a scene change flushes the preferences.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/di/SceneInstaller.h"
#include "engine/platform/WorldWiring.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// The signal's payload; the value is carried from the sender to the receiver to show that the same
// signal arrived.
struct Ping {
  int value = 0;
};

// A service the scene's installer makes; it records its disposal.
struct Counter : engine::di::IDisposable {
  int pings = 0;
  // Points to a flag outside the object, because the service itself may be gone by the time the
  // test asks whether it was disposed.
  bool* disposed = nullptr;
  void Dispose() override {
    if (disposed) *disposed = true;
  }
};

// The installer is created from the scene file, so the test has no chance to hand it a pointer; a
// global links the two. SetUp clears it, since it outlives a single test.
bool g_disposed = false;

class PingInstaller : public engine::di::SceneInstaller {
 public:
  // Makes one bus and one counter for the scene and hands both to its container, from which the
  // Construct methods below receive them by type. The signal is declared before the bus is bound,
  // so it is known by the time a component subscribes or fires.
  void InstallBindings(engine::di::Container& c) override {
    auto bus = std::make_shared<engine::signals::SignalBus>();
    bus->DeclareSignal<Ping>();
    c.BindInstance(bus);
    auto counter = std::make_shared<Counter>();
    counter->disposed = &g_disposed;
    c.BindInstance(counter);
  }
};

class Sender : public engine::Behaviour {
 public:
  void Construct(engine::signals::SignalBus& bus) { bus_ = &bus; }
  bool injectedBeforeAwake = false;
  // Records whether the bus was there already when Awake ran; checking the pointer later could not
  // tell whether injection came before or after.
  void Awake() override { injectedBeforeAwake = bus_ != nullptr; }
  // Fires from Start, not Awake, so that the receiver has already subscribed in its OnEnable.
  void Start() override { bus_->Fire(Ping{7}); }

 private:
  engine::signals::SignalBus* bus_ = nullptr;
};

class Receiver : public engine::Behaviour {
 public:
  void Construct(engine::signals::SignalBus& bus, Counter& counter) {
    bus_ = &bus;
    counter_ = &counter;
  }
  int lastValue = 0;
  // Uses the bus without a check, so injection has to be finished before the component is enabled.
  void OnEnable() override { bus_->Subscribe<Ping>(this, &Receiver::OnPing); }
  void OnDisable() override { bus_->TryUnsubscribe<Ping>(this, &Receiver::OnPing); }
  void OnPing(const Ping& p) {
    lastValue = p.value;
    ++counter_->pings;
  }
  Counter* counter_ = nullptr;

 private:
  engine::signals::SignalBus* bus_ = nullptr;
};

class WorldWiringTest : public ::testing::Test {
 protected:
  // The type names and injectors must be registered before a scene loads: the names let the scene
  // file create the components, and the injectors let their Construct methods be called. Wiring
  // the world comes last here, but still ahead of the first LoadScene.
  void SetUp() override {
    g_disposed = false;
    auto& assets = t.World().Module<engine::Assets>();
    assets.Root().SetFolder(folder.Path());
    auto& types = assets.Types();
    types.Component<PingInstaller>("PingInstaller").Base<engine::Component>();
    types.Component<Sender>("Sender").Base<engine::Behaviour>();
    types.Component<Receiver>("Receiver").Base<engine::Behaviour>();
    engine::di::InjectorRegistry::Register<Sender>();
    engine::di::InjectorRegistry::Register<Receiver>();
    std::filesystem::create_directories(folder.Path() / "scenes");
    test::WriteFile(folder.Path() / "build.json", R"({"scenes": [
      {"name": "Level", "file": "scenes/Level.json"}, {"name": "Other", "file": "scenes/Other.json"}]})");
    test::WriteFile(folder.Path() / "scenes" / "Level.json", R"({"objects": [
      {"name": "Installers", "components": [{"type": "PingInstaller"}]},
      {"name": "A", "components": [{"type": "Receiver"}, {"type": "Sender"}]}]})");
    test::WriteFile(folder.Path() / "scenes" / "Other.json", R"({"objects": [{"name": "Empty"}]})");
    engine::WireWorld(t.World(), &prefs);
  }

  // The order of these members matters. The preferences take their path from the folder, and the
  // world is given a pointer to the preferences, so the world is declared last and destroyed
  // first.
  test::TempFolder folder;
  engine::Preferences prefs{(folder.Path() / "prefs.json")};
  test::TestWorld t;
};

TEST_F(WorldWiringTest, ALoadedSceneIsInjectedBeforeAwakeAndItsSignalsFlow) {
  auto& scenes = t.World().Module<engine::SceneManager>();
  ASSERT_TRUE(scenes.LoadScene("Level"));
  auto* sender = t.World().FindObjectOfType<Sender>();
  auto* receiver = t.World().FindObjectOfType<Receiver>();
  ASSERT_NE(sender, nullptr);
  ASSERT_NE(receiver, nullptr);
  EXPECT_TRUE(sender->injectedBeforeAwake);
  // The signal travels during this frame: the sender's Start fires 7, and the receiver stores it
  // and counts one ping on the injected service.
  t.Frame();
  EXPECT_EQ(receiver->lastValue, 7);
  EXPECT_EQ(receiver->counter_->pings, 1);

  // Leaves an unsaved change behind, so that the scene change has something to write.
  prefs.SetInt("LEVELKEY", 3);
  ASSERT_TRUE(scenes.LoadScene("Other"));
  EXPECT_TRUE(g_disposed) << "the level's container disposed its services on unload";
  EXPECT_FALSE(prefs.HasUnsavedChanges()) << "the scene change flushed the preferences";
  // A second object reads the same file, which proves the 3 reached the disk and not just the
  // first object's memory.
  engine::Preferences reread(folder.Path() / "prefs.json");
  EXPECT_EQ(reread.GetInt("LEVELKEY", 0), 3);
}

}  // namespace
