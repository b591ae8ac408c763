#include "engine/assets/Template.h"

#include "engine/core/World.h"

namespace engine {

Template::Template(std::string path, GameObject& original) : path_(std::move(path)), original_(original) {}

Template::~Template() {
  // Deferred: the last holder may be a component being freed in the middle of a scene unload.
  if (GameObject* original = original_.Get()) original->GetWorld().Destroy(*original);
}

}  // namespace engine
