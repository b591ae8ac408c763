#pragma once
// UI::Floating::FloatingImageTextInstaller: the installer asset of the floating labels. It binds
// FloatingImageTextSpawner, single, from the component in the scene hierarchy, and the pool of
// FloatingImageText as FloatingImageText::Pool, each new label a copy of floatingImageTextTemplate
// (its root's FloatingImageText). The pool starts with a dozen labels (a bonus run's busiest second) and
// keeps every label returned to it. A missing template, or one without a FloatingImageText on its root, is
// reported with the field and replaced by plain labels (a canvas group and a text).
#include <memory>

#include "engine/assets/Template.h"
#include "engine/di/InstallerAsset.h"

namespace UI::Floating {

class FloatingImageTextInstaller : public engine::di::InstallerAsset {
 public:
  // Labels made with the pool, at load: a bonus run floats a label for every coin, and with a
  // second of life each about this many are up at once at its busiest, so the run copies no template.
  static constexpr int kInitialLabels = 12;

  std::shared_ptr<const engine::Template> floatingImageTextTemplate;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace UI::Floating
