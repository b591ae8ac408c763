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

// Labels made with the pool, at load: a bonus run floats a label for every coin, and with a second
// of life each this many are up at once at its busiest, so the run itself copies no template.
constexpr int kInitialLabels = 12;

engine::GameObject& MakePlainLabel(engine::World& world) {
  engine::GameObject& go = world.CreateObject("FloatingImageText", {.dormant = true});
  auto& label = go.AddComponent<FloatingImageText>();
  label.targetCanvas = &go.AddComponent<engine::ui::CanvasGroup>();
  label.targetTextMesh = &go.AddComponent<engine::ui::Text>();
  return go;
}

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
  std::function<engine::GameObject&(engine::World&)> copy = &MakePlainLabel;
  if (UsableTemplate(floatingImageTextTemplate)) {
    copy = [tmpl = floatingImageTextTemplate](engine::World&) -> engine::GameObject& {
      return engine::Instantiate(*tmpl, {.dormant = true});
    };
  }
  container.BindMemoryPool<FloatingImageText, FloatingImageText::Pool>()
      .WithInitialSize(kInitialLabels)
      .FromTemplate(std::move(copy));
}

}  // namespace UI::Floating
