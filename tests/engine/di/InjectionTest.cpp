/*
 * Checks how a Container fills objects: Construct parameters of several forms, registered fields,
 * base classes, and object trees that are injected while dormant and awakened afterwards.
 * Component types are registered once in the static InjectorRegistry, while instances are bound
 * into a fresh container for each test. The tree tests bind one string log, which the Recorders
 * receive through Construct, so the order of injection and lifecycle calls can be read back from
 * it. Many assertions compare addresses, since the point is that the bound object itself arrives
 * and not an equal one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::di::Container;
using engine::di::InjectionError;
using engine::di::InjectorRegistry;
using ::testing::ElementsAre;

struct Bus {};
struct Storage {};
struct Settings {
  int lives = 3;
};
struct Owned {};
struct Marker : engine::Component {};

// Every supported parameter form in one Construct.
struct AllForms {
  Bus* bus = nullptr;
  const Settings* settings = nullptr;
  Storage* storage = nullptr;
  std::shared_ptr<Owned> owned;
  float distance = 0;
  Ref<Marker> marker;
  Container* container = nullptr;
  Settings copy;

  void Construct(Bus& b, const Settings& s, Storage* st, std::shared_ptr<Owned> o, float d, Ref<Marker> m,
                 Container& c, Settings value) {
    bus = &b;
    settings = &s;
    storage = st;
    owned = std::move(o);
    distance = d;
    marker = m;
    container = &c;
    copy = value;
  }
};

TEST(InjectionTest, ConstructParametersAreResolvedByTheirDeclaredForm) {
  test::TestWorld t;
  Container c(t.World());
  Bus bus;
  Storage storage;
  Settings settings{5};
  // Binding by reference keeps the address of the local, as the pointer comparisons below show, so
  // these objects must stay alive while anything injected from the container uses them.
  c.BindInstance(bus);
  c.BindInstance(storage);
  c.BindInstance(settings);
  // Made by the container, unlike the instances around it. AsSingle gives one shared object, so
  // the shared_ptr handed to Construct and the later Resolve lead to the same address.
  c.Bind<Owned>().AsSingle();
  c.BindInstance(0.5f);
  GameObject& go = t.Create("marked");
  c.BindInstance(go.AddComponent<Marker>());

  AllForms target;
  // A plain struct that is not registered here; its Construct is still found and called.
  c.Inject(target);
  EXPECT_EQ(target.bus, &bus);
  EXPECT_EQ(target.settings, &settings);
  EXPECT_EQ(target.storage, &storage);
  EXPECT_EQ(target.owned.get(), &c.Resolve<Owned>());
  EXPECT_EQ(target.distance, 0.5f);
  EXPECT_EQ(target.container, &c);
  EXPECT_EQ(target.copy.lives, 5);
  settings.lives = 9;  // a value parameter is a copy, a reference is not
  EXPECT_EQ(target.copy.lives, 5);
  EXPECT_EQ(target.settings->lives, 9);
  ASSERT_TRUE(target.marker);
  t.World().DestroyImmediate(go);
  EXPECT_FALSE(target.marker);  // the handle outlives its target safely
}

// Fields, a base part and a Construct that checks the fields are already there.
struct LevelBase : Behaviour {
  Bus* _signalBus = nullptr;
  // Counts runs of the base Construct, so a derived type that inherits it or adds its own can be
  // checked for exactly one call.
  int baseConstructs = 0;
  void Construct(Storage&) { ++baseConstructs; }
};
struct Level : LevelBase {
  Storage* _storage = nullptr;
  std::vector<std::string> order;
  // Hides LevelBase::Construct and does not override it, as neither is virtual. The base version
  // is reached through the Base<LevelBase>() link made at registration.
  void Construct(Settings&) {
    order.push_back(_signalBus && _storage ? "Construct after fields" : "Construct early");
  }
};
// Construct can also be named through this type by inheritance, so the injector must not call it
// once for the derived type and again for the base.
struct LevelWithoutOwnConstruct : LevelBase {};

class FieldInjectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registration belongs in suite setup and not in SetUp: the registry outlives a single test,
    // and adding the same field a second time throws std::logic_error.
    InjectorRegistry::Register<LevelBase>().Field("_signalBus", &LevelBase::_signalBus);
    InjectorRegistry::Register<Level>().Base<LevelBase>().Field("_storage", &Level::_storage);
    InjectorRegistry::Register<LevelWithoutOwnConstruct>().Base<LevelBase>();
  }
  void SetUp() override {
    c.BindInstance(bus);
    c.BindInstance(storage);
    c.BindInstance(settings);
  }
  test::TestWorld t;
  // Declared after the world it is built from, so it is also destroyed before that world.
  Container c{t.World()};
  Bus bus;
  Storage storage;
  Settings settings;
};

TEST_F(FieldInjectionTest, BasePartThenFieldsThenConstructEachOnce) {
  // Dormant, so adding the component does not awaken it before it has been injected.
  GameObject& go = t.World().CreateObject("level", {.dormant = true});
  auto& level = go.AddComponent<Level>();
  engine::Component& asComponent = level;
  c.Inject(asComponent);  // found by its dynamic type
  EXPECT_EQ(level._signalBus, &bus);
  EXPECT_EQ(level._storage, &storage);
  EXPECT_EQ(level.baseConstructs, 1);
  // A single entry also shows that Level's own Construct ran once; a field still null at that
  // moment would have logged "Construct early".
  EXPECT_THAT(level.order, ElementsAre("Construct after fields"));
}

TEST_F(FieldInjectionTest, InheritedConstructRunsOnceThroughTheBase) {
  GameObject& go = t.World().CreateObject("level", {.dormant = true});
  auto& level = go.AddComponent<LevelWithoutOwnConstruct>();
  c.InjectComponent(level);
  EXPECT_EQ(level.baseConstructs, 1);
  EXPECT_EQ(level._signalBus, &bus);
}

TEST_F(FieldInjectionTest, RegisteringAFieldTwiceIsRefused) {
  EXPECT_THROW(InjectorRegistry::Register<LevelBase>().Field("_signalBus", &LevelBase::_signalBus),
               std::logic_error);
}

struct Nothing : engine::Component {};
struct Something : engine::Component {
  void Construct(Bus&) {}
};

// Registering a type with neither a Construct nor fields is accepted, yet Find then returns null,
// so callers must expect null even for a registered type. A Construct alone is enough to get an
// injector.
TEST(InjectorRegistryTest, TypesWithNothingToInjectHaveNoInjector) {
  InjectorRegistry::Register<Nothing>();
  InjectorRegistry::Register<Something>();
  EXPECT_EQ(InjectorRegistry::Find(typeid(Nothing)), nullptr);
  EXPECT_NE(InjectorRegistry::Find(typeid(Something)), nullptr);
}

// Records Construct and lifecycle calls in one shared log.
struct Recorder : Behaviour {
  // Null until Construct runs. Awake and OnEnable use it without a check, so a Recorder must be
  // injected before it is awakened.
  std::vector<std::string>* log = nullptr;
  std::string label;
  void Construct(std::vector<std::string>& l) {
    log = &l;
    log->push_back(Name() + ":Construct");
  }
  void Awake() override { log->push_back(Name() + ":Awake"); }
  void OnEnable() override { log->push_back(Name() + ":OnEnable"); }
};

class DormantTreeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InjectorRegistry::Register<Recorder>(); }
  void SetUp() override { c.BindInstance(log); }
  // root → child (inactive) → grandchild, each with a Recorder.
  GameObject& BuildDormant() {
    GameObject& root = t.World().CreateObject("root", {.dormant = true});
    root.AddComponent<Recorder>();
    // Needs no dormant flag of its own: under a dormant root its Recorder does not awaken yet,
    // which matters because the log pointer is still null.
    GameObject& child = t.World().CreateObject("child", {.parent = &root.GetTransform()});
    child.SetActive(false);
    child.AddComponent<Recorder>();
    GameObject& grandchild = t.World().CreateObject("grandchild", {.parent = &child.GetTransform()});
    grandchild.AddComponent<Recorder>();
    return root;
  }
  std::vector<std::string> log;  // outlives the world
  test::TestWorld t;
  Container c{t.World()};
};

TEST_F(DormantTreeTest, EveryComponentIsInjectedBeforeAnyAwake) {
  GameObject& root = BuildDormant();
  c.InjectGameObject(root);
  // Awakening stops at the inactive child, so the grandchild stays asleep as well although it is
  // active itself. Injection did not stop there, hence three Construct lines but lifecycle calls
  // for the root alone.
  t.World().Awaken(root);
  EXPECT_THAT(log, ElementsAre("root:Construct", "child:Construct", "grandchild:Construct", "root:Awake",
                               "root:OnEnable"));
  log.clear();
  // Activating the child awakens its subtree object by object: the child gets both Awake and
  // OnEnable before the grandchild gets its Awake. Nothing is constructed again.
  root.GetTransform().Children()[0]->GetGameObject().SetActive(true);
  EXPECT_THAT(log, ElementsAre("child:Awake", "child:OnEnable", "grandchild:Awake", "grandchild:OnEnable"));
}

TEST_F(DormantTreeTest, InstantiateInjectsThenAwakensTheCopy) {
  GameObject& copy = c.Instantiate([&]() -> GameObject& { return BuildDormant(); });
  EXPECT_TRUE(copy.IsLive());
  EXPECT_THAT(log, ElementsAre("root:Construct", "child:Construct", "grandchild:Construct", "root:Awake",
                               "root:OnEnable"));
}

TEST_F(DormantTreeTest, InstantiateRefusesAnAwakeCopyAndCleansUpAFailedOne) {
  // Create returns an object that is already awake, too late for injection to come before Awake.
  // Instantiate throws and also removes the object from the world.
  EXPECT_THROW(c.Instantiate([&]() -> GameObject& { return t.Create("awake"); }), std::logic_error);
  EXPECT_EQ(t.World().Find("awake", true), nullptr);

  Container empty(t.World());  // no log bound: the Recorders cannot be injected
  // The failure comes before any Recorder has logged a Construct or Awake, and the whole tree that
  // was built is removed again.
  EXPECT_THROW(empty.Instantiate([&]() -> GameObject& { return BuildDormant(); }), InjectionError);
  EXPECT_EQ(t.World().Find("root", true), nullptr);
  EXPECT_TRUE(log.empty());
}

}  // namespace
