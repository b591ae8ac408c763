#pragma once
// Qorvex::PersistentObject: keeps its object alive across scene loads. When it awakes it moves its
// root object into the scene that survives loads, so the boot scene's "Framework" object (GameManager
// and LevelLoader, found by the project container) outlives the boot scene.
#include "engine/core/Component.h"

namespace Qorvex {

class PersistentObject : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Qorvex
