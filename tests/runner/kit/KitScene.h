#pragma once
// The kit tests' world: frames of 0.1 s (exact sums of tenths are not needed: checks allow for
// float error), a content folder of its own with the kit's types registered, and helpers for
// templates made in code and for a scene container the way a kit level has one: the project's level
// records, then RunnerInstaller, then the kit's components injected before they awake.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/di/Container.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "framework/storage/StorageManager.h"
#include "runner/kit/RunnerInstaller.h"
#include "runner/kit/RunnerKitTypes.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace kit_test {

class KitScene {
 public:
  explicit KitScene(float frameDt = 0.1f) : t(frameDt) {
    Assets().Root().SetFolder(content.Path());
    Qorvex::Runner::RegisterRunnerKitTypes(Assets().Types());
  }
  // The scene's objects go before its container, as a scene unload takes them: they hold the
  // container's bus until they are disabled.
  ~KitScene() {
    templates_.clear();
    std::vector<engine::Scene*> scenes;
    for (const auto& scene : World().Scenes()) scenes.push_back(scene.get());
    for (engine::Scene* scene : scenes) World().UnloadScene(*scene);
  }

  engine::World& World() { return t.World(); }
  engine::Assets& Assets() { return World().Module<engine::Assets>(); }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content.Path() / relative).parent_path());
    test::WriteFile(content.Path() / relative, text);
  }

  // A template whose original is a dormant object named `name`, held by the test.
  std::shared_ptr<const engine::Template> MakeTemplate(const std::string& name) {
    engine::GameObject& original = World().CreateObject(name, {.dormant = true});
    auto made = std::make_shared<const engine::Template>("templates/" + name, original);
    templates_.push_back(made);
    return made;
  }

  // The project's level records on the container's bus, then the runner installer; started.
  engine::signals::SignalBus& InstallRunner() {
    engine::signals::SignalBus& bus = Qorvex::SignalBusInstaller::Install(container);
    bus.DeclareSignal<Qorvex::LevelStartSignal>();
    bus.DeclareSignal<Qorvex::LevelCompleteSignal>();
    bus.DeclareSignal<Qorvex::LevelFailSignal>();
    bus.DeclareSignal<Qorvex::ProgressUpdateSignal>(engine::signals::SubscriberPolicy::Optional);
    container.BindInstance(storage);
    Qorvex::Runner::RunnerInstaller installer;
    container.Install(installer);
    container.Start();
    return bus;
  }
  engine::signals::SignalBus& Bus() { return container.Resolve<engine::signals::SignalBus>(); }

  // A dormant object for components; Live() injects and awakens it.
  engine::GameObject& Dormant(const std::string& name, engine::Transform* parent = nullptr) {
    return World().CreateObject(name, {.parent = parent, .dormant = true});
  }
  engine::GameObject& Live(engine::GameObject& root) {
    container.InjectGameObject(root);
    World().Awaken(root);
    return root;
  }

  test::TempFolder content;
  test::TestWorld t;
  engine::di::Container container{t.World()};
  Qorvex::StorageManager storage;

 private:
  std::vector<std::shared_ptr<const engine::Template>> templates_;
};

}  // namespace kit_test
