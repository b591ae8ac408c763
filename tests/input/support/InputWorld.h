#pragma once
// InputWorld: the input tests' harness. The framework's world (GameInstaller in the project
// container, with the level records and a HapticsManager over a "SaveData" file in a temporary
// folder), a recording Java bridge with the haptic stand-in (so haptics are seen as "vibrate"
// calls), the input types registered, and a scripted pointer.
//
//   test::InputWorld w;
//   w.LoadScene([](engine::di::Container& c) { Qorvex::SwerveInputInstaller().InstallBindings(c); },
//               [&](engine::Scene& s) { mover = &w.Object(s, "Mover").AddComponent<...>(); });
//   w.Pointer().Press({540, 960}); w.Frame();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/di/SceneInstaller.h"
#include "engine/reactive/Timers.h"
#include "feedback/haptics/HapticsManager.h"
#include "framework/installers/IHapticsSetup.h"
#include "framework/support/FrameworkWorld.h"
#include "input/InputTypes.h"
#include "support/TempFolder.h"

namespace test {

class InputWorld {
 public:
  explicit InputWorld(float frameDt = 1.0f / 60.0f) : frameDt_(frameDt) {
    bridge_.SetRecording(true);
    bridge_.Register(std::string(engine::bridge::HapticActivityStandIn::kClassName),
                     std::make_shared<engine::bridge::HapticActivityStandIn>(nullptr, true));
    Qorvex::RegisterInputTypes(fw_.World().Module<engine::Assets>().Types());
    fw_.BuildProject({}, std::make_shared<Haptics>(fw_.World(), folder_.Path()));
    bridge_.ClearCalls();
  }

  engine::World& World() { return fw_.World(); }
  engine::LogCapture& Log() { return fw_.Log(); }
  engine::signals::SignalBus& Bus() { return fw_.Bus(); }
  engine::Input& Input() { return World().Module<engine::Input>(); }
  engine::ScriptedPointer& Pointer() { return fw_.Pointer(); }
  void Frame() { World().Step(frameDt_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // A scene built the way the scene manager builds one: `install` runs as the scene's installer,
  // `build` adds its objects (made dormant), then the container injects them and they awake.
  engine::Scene& LoadScene(std::function<void(engine::di::Container&)> install,
                           const std::function<void(engine::Scene&)>& build = {}) {
    engine::Scene& scene = World().CreateScene("Input", 1);
    Object(scene, "Installer").AddComponent<LambdaInstaller>().install = std::move(install);
    if (build) build(scene);
    scene_ = &fw_.Contexts().SceneBuilt(scene);
    World().ActivateScene(scene, true);
    fw_.Contexts().SceneActivated(scene);
    return scene;
  }
  engine::di::Container& SceneContainer() { return *scene_; }
  engine::GameObject& Object(engine::Scene& scene, std::string name, engine::Transform* parent = nullptr) {
    return World().CreateObject(std::move(name), {.parent = parent, .scene = &scene, .dormant = true});
  }

  using Calls = std::vector<std::vector<engine::bridge::JavaArg>>;
  // The haptic vibrations that reached Java, as (ms, amplitude).
  Calls Vibrations() const {
    Calls out;
    for (const auto& call : bridge_.Calls())
      if (call.method == "vibrate") out.push_back(call.args);
    return out;
  }
  static std::vector<engine::bridge::JavaArg> Selection() { return {10, 5}; }
  static std::vector<engine::bridge::JavaArg> Success() { return {100, 120}; }

 private:
  class LambdaInstaller : public engine::di::SceneInstaller {
   public:
    std::function<void(engine::di::Container&)> install;
    void InstallBindings(engine::di::Container& c) override {
      if (install) install(c);
    }
  };

  // What the haptics area gives GameInstaller: the manager over its own "SaveData" file.
  class Haptics : public Qorvex::IHapticsSetup {
   public:
    Haptics(engine::World& world, std::filesystem::path folder) : world_(world), folder_(std::move(folder)) {}
    void CreateHapticsManager() override {
      manager_ = Qorvex::HapticsManager::ForSaveData(world_.Module<engine::reactive::Timers>(),
                                                     engine::DataFolder(folder_));
    }
    void BindHapticsManager(engine::di::Container& c) override { c.BindInstance(manager_).AsSingle(); }

   private:
    engine::World& world_;
    std::filesystem::path folder_;
    std::shared_ptr<Qorvex::HapticsManager> manager_;
  };

  float frameDt_;
  TempFolder folder_;
  engine::bridge::JavaBridge bridge_;  // outlives the world: the haptics call it until they go
  engine::bridge::JavaBridgeScope scope_{bridge_};
  FrameworkWorld fw_;
  engine::di::Container* scene_ = nullptr;
};

}  // namespace test
