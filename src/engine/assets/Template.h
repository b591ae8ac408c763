#pragma once
// engine::Template: a copyable object tree loaded from a template file (Assets::Load<Template>).
// It keeps the dormant original in the library's hidden template scene; Instantiate
// (scene/Instantiate.h) makes live copies of it. Fields of type std::shared_ptr<const Template> are
// template references in content files (written as the template's content path).
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldKind.h"

namespace engine {

class GameObject;

class Template {
 public:
  static constexpr reflect::FieldKind kFieldKind = reflect::FieldKind::Template;

  Template(std::string path, GameObject& original);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& Path() const { return path_; }
  // The dormant original copies are made from; null once its world is gone.
  GameObject* Original() const { return original_.Get(); }

 private:
  std::string path_;
  Ref<GameObject> original_;
};

}  // namespace engine
