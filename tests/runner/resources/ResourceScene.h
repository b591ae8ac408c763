#pragma once
// Small scenes for the resource tests: a world stepped with one physics step per frame (0.02 s),
// a content folder of its own with the runner's resource types registered, and builders for a
// character that walks +x through pickups and obstacles.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceData.h"
#include "runner/resources/RunnerResourceTypes.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace resources_test {

using Qorvex::Runner::ResourceData;
using Qorvex::Runner::ResourceDataPtr;

inline ResourceDataPtr MakeResource(int id) {
  auto resource = std::make_shared<ResourceData>();
  resource->id = id;
  return resource;
}

// Moves its object along +x by `step` every fixed step, before that step's physics.
class Walker : public engine::Behaviour {
 public:
  float step = 0.1f;
  void FixedUpdate() override { GetTransform().Translate({step, 0.0f, 0.0f}, true); }
};

class ResourceScene {
 public:
  ResourceScene() {
    std::filesystem::create_directories(content_);
    Assets().Root().SetFolder(content_);
    Qorvex::Runner::RegisterRunnerResourceTypes(Assets().Types());
  }

  engine::World& World() { return t.World(); }
  engine::Assets& Assets() { return World().Module<engine::Assets>(); }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content_ / relative).parent_path());
    test::WriteFile(content_ / relative, text);
  }
  std::shared_ptr<const engine::Template> Template(const std::string& relative, const std::string& text) {
    Write(relative + ".json", text);
    return Assets().Load<engine::Template>(relative);
  }

  engine::GameObject& Object(const std::string& name, const engine::Vector3& at,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& go = t.Create(name, parent);
    go.GetTransform().SetPosition(at);
    return go;
  }
  // A unit trigger box with `tag` at x.
  engine::GameObject& Zone(const std::string& name, float x, const std::string& tag) {
    engine::GameObject& go = Object(name, {x, 0.0f, 0.0f});
    go.SetTag(tag);
    go.AddComponent<engine::BoxCollider>().isTrigger = true;
    return go;
  }
  // A kinematic walker at the origin; its sensors are trigger spheres on children.
  engine::GameObject& Character() {
    engine::GameObject& go = Object("Character", {0.0f, 0.0f, 0.0f});
    go.AddComponent<engine::Rigidbody>().isKinematic = true;
    go.AddComponent<Walker>();
    return go;
  }
  template <class Sensor>
  Sensor& AddSensor(engine::GameObject& character, const std::string& name) {
    engine::GameObject& go = Object(name, character.GetTransform().Position(), &character.GetTransform());
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.radius = 0.25f;
    sphere.isTrigger = true;
    return go.AddComponent<Sensor>();
  }

  test::TestWorld t{0.02f};

 private:
  test::TempFolder folder_;
  std::filesystem::path content_ = folder_ / "content";
};

}  // namespace resources_test
