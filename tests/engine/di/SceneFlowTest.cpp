/*
 * Runs scene loads through SceneContexts: installers fill a project container, and a scene's own
 * container adds bindings while still seeing the project's. Load keeps the required order, in
 * which SceneBuilt installs and injects while objects are dormant, ActivateScene awakens them, and
 * SceneActivated ends the load. Test types write to a log through Note, which makes the order
 * across these steps visible. Further tests cover a scene whose installer throws, a project
 * binding that finds a component in a scene, and copies made after loading.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Installer.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContexts.h"
#include "engine/di/SceneInstaller.h"
#include "support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Scene;
using engine::di::Container;
using engine::di::InjectorRegistry;
using engine::di::SceneContexts;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string>* gLog = nullptr;
// Drops the line when no log is set. The fixture's world is destroyed after TearDown has cleared
// gLog, so a late call must not touch the pointer.
void Note(const std::string& line) {
  if (gLog) gLog->push_back(line);
}

// Project side: a settings asset and the installer that binds it.
struct GameSettings {
  int pointsPerPickup = 5;
};
struct ProjectInstaller : engine::di::Installer {
  GameSettings settings;
  void InstallBindings(Container& c) override { c.BindInstance(settings); }
};

// Scene side: a HUD, a scorer, and a plain score service between them.
struct Hud : Behaviour {
  // Starts below zero, so a shown score of 0 can be told from Show never having been called.
  int shown = -1;
  void Show(int score) { shown = score; }
};
class ScoreService : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  // Keeps addresses, not copies: the settings come from the project container and the Hud from the
  // scene, and both must still exist whenever Add runs.
  void Construct(GameSettings& settings, Hud& hud) {
    settings_ = &settings;
    hud_ = &hud;
    Note("ScoreService:Construct");
  }
  void Add(int pickups) {
    // One pickup at the default 5 points gives 0 + 1 * 5 = 5, the number the round-trip test
    // expects on the Hud.
    score_ += pickups * settings_->pointsPerPickup;
    hud_->Show(score_);
  }
  void Initialize() override { Note("ScoreService:Initialize"); }
  void Dispose() override { Note("ScoreService:Dispose"); }

 private:
  GameSettings* settings_ = nullptr;
  Hud* hud_ = nullptr;
  int score_ = 0;
};
struct Scorer : Behaviour {
  ScoreService* _score = nullptr;
  float _bonus = 0;
  void Construct(ScoreService& score, float bonus) {
    _score = &score;
    _bonus = bonus;
    Note("Scorer:Construct");
  }
  void Awake() override { Note("Scorer:Awake"); }
  void Update() override {
    if (_score) _score->Add(1);
    _score = nullptr;  // once
  }
};
struct LevelInstaller : engine::di::SceneInstaller {
  void InstallBindings(Container& c) override {
    auto service = std::make_shared<ScoreService>();
    c.BindInstance(service).AsSingle();
    // The service was made by hand, so its Construct has to be asked for. Queueing puts that off
    // until later, which is needed here because Construct takes a Hud and the Hud is bound on the
    // next line.
    c.QueueForInject(*service);
    c.Bind<Hud>().FromComponentInHierarchy().AsSingle();
  }
};
// An installer asset (test double for a settings asset with InstallBindings).
struct BonusAsset : engine::di::InstallerAsset {
  float bonus = 2;
  // A bare float is a type that other classes might ask for too, so the condition limits this
  // value to Scorer.
  void InstallBindings(Container& c) override { c.BindInstance(bonus).WhenInjectedInto<Scorer>(); }
};

// Nothing in these tests binds a vector of int, so injecting this component fails.
struct NeedsMissing : Behaviour {
  void Construct(std::vector<int>&) {}
};
struct Loader : Behaviour {};
struct UsesLoader : Behaviour {
  Loader* loader = nullptr;
  void Construct(Loader& l) { loader = &l; }
};

struct UsesHud : Behaviour {
  Hud* hud = nullptr;
  // Snapshot taken in Awake. It stays null if injection comes too late, a difference that hud
  // alone would not show afterwards.
  Hud* hudAtAwake = nullptr;
  void Construct(Hud& h) { hud = &h; }
  void Awake() override { hudAtAwake = hud; }
};
struct FnInstaller : engine::di::Installer {
  explicit FnInstaller(std::function<void(Container&)> f) : fn(std::move(f)) {}
  std::function<void(Container&)> fn;
  void InstallBindings(Container& c) override { fn(c); }
};

class SceneFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InjectorRegistry::Register<Hud>();
    InjectorRegistry::Register<Scorer>();
    InjectorRegistry::Register<NeedsMissing>();
    InjectorRegistry::Register<UsesLoader>();
    InjectorRegistry::Register<UsesHud>();
  }
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }

  GameObject& Dormant(Scene& scene, const char* name, GameObject* parent = nullptr) {
    // A null parent gives a root object. Being dormant, the object waits for the scene's
    // activation before its components awaken.
    return t.World().CreateObject(
        name, {.parent = parent ? &parent->GetTransform() : nullptr, .scene = &scene, .dormant = true});
  }
  // What the scene manager does for one load.
  void Load(Scene& scene) {
    // Has to come before ActivateScene, or Awake would run on components that have not had their
    // Construct.
    contexts().SceneBuilt(scene);
    t.World().ActivateScene(scene);
    contexts().SceneActivated(scene);
  }
  SceneContexts& contexts() { return t.World().Module<SceneContexts>(); }

  std::vector<std::string> log;
  test::TestWorld t;
};

TEST_F(SceneFlowTest, InstallInjectAwakenThenRoundTripThroughAService) {
  ProjectInstaller project;
  // Built before the scene loads, because ScoreService in the scene takes the GameSettings that
  // the project binds.
  contexts().BuildProject({&project});

  Scene& scene = t.World().CreateScene("1", 1);
  GameObject& level = Dormant(scene, "Level");
  level.AddComponent<LevelInstaller>();
  // Both kinds of installer feed the same scene container: LevelInstaller as a component,
  // BonusAsset through this list. Without the asset, Scorer's float parameter would have no
  // binding.
  level.AddComponent<engine::di::SceneContext>().installerAssets.push_back(std::make_shared<BonusAsset>());
  Scorer& scorer = Dormant(scene, "Player", &level).AddComponent<Scorer>();
  GameObject& canvas = Dormant(scene, "Canvas");
  canvas.SetActive(false);  // found and injected although inactive
  Hud& hud = canvas.AddComponent<Hud>();

  Load(scene);
  // The service is constructed ahead of the Scorer that takes it. Initialize comes after Awake, so
  // code in an Awake must not count on services being initialized.
  EXPECT_THAT(log, ElementsAre("ScoreService:Construct", "Scorer:Construct", "Scorer:Awake",
                               "ScoreService:Initialize"));
  EXPECT_EQ(scorer._bonus, 2.0f);

  t.Frame();
  EXPECT_EQ(hud.shown, 5);  // scorer → service (project settings) → hud

  log.clear();
  // Disposes the scene's services while its objects still exist; the scene itself is unloaded
  // afterwards.
  contexts().SceneUnloading(scene);
  EXPECT_THAT(log, ElementsAre("ScoreService:Dispose"));
  // Rules out a fallback to the project container while the scene is unloading; a null result
  // would pass here too.
  EXPECT_NE(contexts().ForScene(scene), &contexts().Project());
  t.World().UnloadScene(scene);
  t.Frame();
  EXPECT_EQ(contexts().ForScene(scene), nullptr);
  EXPECT_EQ(contexts().Project().Resolve<GameSettings>().pointsPerPickup, 5);
  // What a scene installer binds stays in that scene's container and does not reach the project.
  EXPECT_FALSE(contexts().Project().HasBinding<ScoreService>());
}

TEST_F(SceneFlowTest, ABrokenSceneIsLoggedAndTheRestIsInjected) {
  Scene& scene = t.World().CreateScene("2", 2);
  GameObject& root = Dormant(scene, "Root");
  root.AddComponent<NeedsMissing>();
  GameObject& other = Dormant(scene, "Other");
  other.AddComponent<Loader>();
  UsesLoader& user = other.AddComponent<UsesLoader>();
  struct Broken : engine::di::SceneInstaller {
    void InstallBindings(Container& c) override {
      // Bound before the throw on purpose: bindings made up to the exception stay in force, which
      // is how UsesLoader still gets its Loader.
      c.Bind<Loader>().FromComponentInHierarchy().AsSingle();
      throw std::runtime_error("asset field 'template' is empty");
    }
  };
  root.AddComponent<Broken>();

  // Two separate failures occur, the throwing installer and the missing binding of NeedsMissing.
  // Both are logged under the scene's name, and neither stops the load or the injection of the
  // other object.
  EXPECT_NO_THROW(Load(scene));
  EXPECT_TRUE(
      t.Log().Contains(engine::LogLevel::Error,
                       "Scene '2': a scene installer failed to install: asset field 'template' is empty"));
  EXPECT_TRUE(t.Log().Contains(
      engine::LogLevel::Error,
      "Scene '2': injecting '(anonymous namespace)::NeedsMissing' on object 'Root' failed: No binding for"));
  EXPECT_EQ(user.loader, other.GetComponent<Loader>());
}

TEST_F(SceneFlowTest, ProjectLookupsSeeAScenesDormantObjects) {
  // The boot scene's keeper components are bound by the project and found while the boot scene
  // is still being built (dormant, not loaded yet).
  FnInstaller project{[](Container& c) { c.Bind<Loader>().FromComponentInHierarchy().AsSingle(); }};
  // No scene exists yet at this point, so the hierarchy lookup has to wait until a Loader is asked
  // for.
  contexts().BuildProject({&project});
  Scene& boot = t.World().CreateScene("boot", 0);
  Loader& loader = Dormant(boot, "Keeper").AddComponent<Loader>();
  UsesLoader& user = Dormant(boot, "SceneLoader").AddComponent<UsesLoader>();
  // Not followed by ActivateScene: injection is complete after this step alone, while the scene
  // still counts as not loaded.
  contexts().SceneBuilt(boot);
  EXPECT_FALSE(boot.IsLoaded());
  EXPECT_EQ(user.loader, &loader);
}

TEST_F(SceneFlowTest, TemplateCopiesAreInjectedByTheirScenesContainer) {
  ProjectInstaller project;
  contexts().BuildProject({&project});
  Scene& scene = t.World().CreateScene("1", 1);
  GameObject& level = Dormant(scene, "Level");
  level.AddComponent<LevelInstaller>();
  Hud& hud = Dormant(scene, "Canvas").AddComponent<Hud>();
  Load(scene);

  // Goes from an object to the container of the scene it belongs to.
  Container& container = contexts().For(level);
  ASSERT_EQ(&container, contexts().ForScene(scene));
  // The function returns a dormant object; the call injects and awakens it, then hands back its
  // UsesHud component instead of the object.
  UsesHud& copy = container.InstantiateComponent<UsesHud>([&]() -> GameObject& {
    GameObject& go = t.World().CreateObject("Copy", {.scene = &scene, .dormant = true});
    go.AddComponent<UsesHud>();
    return go;
  });
  EXPECT_EQ(copy.hudAtAwake, &hud);  // injected before Awake, from the scene's own binding
}

}  // namespace
