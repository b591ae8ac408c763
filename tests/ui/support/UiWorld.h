#pragma once
// UiWorld: the harness of the user interface's tests. The framework's harness (project container
// with GameInstaller, preferences in memory) with the UI's types registered, and small helpers to
// build UI objects in code and bring them to life injected by the project container.
//
//   test::UiWorld w;                      // default settings; w.settings.game.visualSettings... first
//   auto& o = w.Make("Popup");            // dormant, in the active test scene
//   o.AddComponent<engine::ui::Text>();
//   w.Live(o);                            // injected, then awakened
#include <memory>
#include <string>

#include "engine/assets/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/support/FrameworkWorld.h"
#include "ui/UiTypes.h"

namespace test {

class UiWorld : public FrameworkWorld {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  explicit UiWorld(const FrameworkSettings& settings = {}) {
    Farebolt::UI::RegisterUiTypes(World().Module<engine::Assets>().Types());
    BuildProject(settings);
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
  engine::Scene* scene_ = nullptr;
};

}  // namespace test
