/*
 * Chooses how floating labels are made when the bindings are installed, from the template or from
 * code, and gives the pool one factory that wraps either choice and switches each new label off.
 */
#include "ui/floating/FloatingImageTextInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/scene/Instantiate.h"
#include "ui/floating/FloatingImageText.h"
#include "ui/floating/FloatingImageTextSpawner.h"

namespace UI::Floating {
namespace {

// Leaves targetImage unset, so a plain label has no icon.
engine::GameObject& MakePlainLabel(engine::World& world) {
  engine::GameObject& go = world.CreateObject("FloatingImageText", {.dormant = true});
  auto& label = go.AddComponent<FloatingImageText>();
  label.targetCanvas = &go.AddComponent<engine::ui::CanvasGroup>();
  label.targetTextMesh = &go.AddComponent<engine::ui::Text>();
  return go;
}

// Checked once per install, so a bad template logs one error and not one per label. The null test
// comes first because Original and Path are called through the pointer.
bool UsableTemplate(const std::shared_ptr<const engine::Template>& tmpl) {
  if (!tmpl) {
    engine::Log::Error(
        "FloatingImageTextInstaller: field 'floatingImageTextTemplate' has no template; using plain labels");
    return false;
  }
  const engine::GameObject* original = tmpl->Original();
  if (!original || !original->GetComponent<FloatingImageText>()) {
    engine::Log::Error(
        "FloatingImageTextInstaller: field 'floatingImageTextTemplate': '{}' has no FloatingImageText on its "
        "root; "
        "using plain labels",
        tmpl->Path());
    return false;
  }
  return true;
}

}  // namespace

void FloatingImageTextInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<FloatingImageTextSpawner>().FromComponentInHierarchy().AsSingle();
  std::function<engine::GameObject&(engine::World&)> make = &MakePlainLabel;
  if (UsableTemplate(floatingImageTextTemplate)) {
    // Capturing the shared_ptr by value keeps the template alive as long as the factory. The
    // explicit return type matters: without it the lambda would return a GameObject by value.
    make = [tmpl = floatingImageTextTemplate](engine::World&) -> engine::GameObject& {
      return engine::Instantiate(*tmpl, {.dormant = true});
    };
  }
  // Every label starts put away: the ones made at load wait idle and unseen (a spawn activates).
  auto copy = [make = std::move(make)](engine::World& world) -> engine::GameObject& {
    engine::GameObject& go = make(world);
    go.SetActive(false);
    return go;
  };
  // Takes the factory for plain labels too, despite the name FromTemplate.
  container.BindMemoryPool<FloatingImageText, FloatingImageText::Pool>()
      .WithInitialSize(kInitialLabels)
      .FromTemplate(std::move(copy));
}

}  // namespace UI::Floating
