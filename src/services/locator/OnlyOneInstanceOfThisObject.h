#pragma once
// OnlyOneInstanceOfThisObject: keeps the first object of each name for the whole run. When it wakes on
// an object whose name was already recorded, it destroys its own object; otherwise it records the name.
// Names are never forgotten: once the first object of a name is gone, later ones of that name are still
// destroyed (a scene reloaded with a persistent manager in it does not bring a second one). The record
// is shared by every world of the process. Main thread only.
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tervalo::Lite::AntiPattern {

class OnlyOneInstanceOfThisObject : public engine::Behaviour {
 public:
  // Whether an object of this name was recorded during this run.
  static bool IsRecorded(const std::string& name) { return SavedInstances().contains(name); }

 protected:
  void Awake() override;

 private:
  static std::unordered_map<std::string, engine::Ref<engine::GameObject>>& SavedInstances();
};

}  // namespace Tervalo::Lite::AntiPattern
