#pragma once
// UiWorld: the harness of the user interface's tests. The framework's harness (project container
// with GameInstaller, preferences in memory) with the UI's types registered, and small helpers to
// build UI objects in code and bring them to life injected by the project container.
//
//   test::UiWorld w;                      // default settings; w.settings.game.visualSettings... first
//   auto& o = w.Make("Popup");            // dormant, in the active test scene
//   o.AddComponent<engine::ui::Text>();
//   w.Live(o);                            // injected, then awakened
//   test::UiWorld h(settings, true);      // with haptics: h.Vibrations() counts what reached Java
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/reactive/Timers.h"
#include "feedback/haptics/HapticsManager.h"
#include "framework/installers/IHapticsSetup.h"
#include "support/TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/support/FrameworkWorld.h"
#include "ui/UiTypes.h"

namespace test {

// A recording Java bridge with the haptic stand-in, so haptics are seen as "vibrate" calls. A base
// of UiWorld ahead of the framework's world: it is made before the world and goes after it.
class UiHapticsBridge {
 public:
  UiHapticsBridge() {
    bridge_.SetRecording(true);
    bridge_.Register(std::string(engine::bridge::HapticActivityStandIn::kClassName),
                     std::make_shared<engine::bridge::HapticActivityStandIn>(nullptr, true));
  }
  // The vibrations that reached Java since the project was built.
  int Vibrations() const {
    int n = 0;
    for (const auto& call : bridge_.Calls()) n += call.method == "vibrate" ? 1 : 0;
    return n;
  }

 protected:
  TempFolder folder_;
  engine::bridge::JavaBridge bridge_;
  engine::bridge::JavaBridgeScope scope_{bridge_};
};

class UiWorld : public UiHapticsBridge, public FrameworkWorld {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  // With `haptics`, the project binds a HapticsManager over a "SaveData" file in a temporary folder.
  explicit UiWorld(const FrameworkSettings& settings = {}, bool haptics = false) {
    Farebolt::UI::RegisterUiTypes(World().Module<engine::Assets>().Types());
    BuildProject(settings, haptics ? std::make_shared<Haptics>(World(), folder_.Path()) : nullptr);
    bridge_.ClearCalls();
    engine::Scene& scene = World().CreateScene("Test", 1);
    World().ActivateScene(scene, true);
    scene_ = &scene;
  }

  engine::Scene& TestScene() { return *scene_; }
  engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = World().CreateObject(name, {.scene = scene_, .dormant = true});
    if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
  }
  void Live(engine::GameObject& root) {
    Project().InjectGameObject(root);
    World().Awaken(root);
  }
  // A template made in code: a dormant original that is never awakened, filled by `fill`.
  template <class Fill>
  std::shared_ptr<const engine::Template> MakeTemplate(const std::string& name, Fill fill) {
    engine::GameObject& original = World().CreateObject(name, {.scene = scene_, .dormant = true});
    fill(original);
    return std::make_shared<engine::Template>("templates/" + name, original);
  }
  // Frames until `seconds` of game time have passed (rounded to whole frames).
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

 private:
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

  engine::Scene* scene_ = nullptr;
};

}  // namespace test
