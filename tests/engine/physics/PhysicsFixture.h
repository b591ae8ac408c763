/*
 * Gives physics tests a ready world in which a frame number can be read as a step number, so the
 * timing of callbacks can be checked exactly. A test builds objects through PhysicsScene, adds a
 * Recorder where it wants to listen, steps the world through t and reads the log. The references
 * handed back belong to the world and are valid only until the object or the scene is destroyed.
 */
#pragma once
// Small scenes for the physics tests: a world stepped with one fixed step per frame, a behaviour
// that records every physics callback, and builders for the usual objects.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physics_test {

// Records "<call>:<other object>" for every callback, with the frame it came in.
class Recorder : public engine::Behaviour {
 public:
  struct Entry {
    std::string call;
    std::string other;
    std::int64_t frame;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> log;
  // Optional; runs after the entry is logged and while the physics callback is still in progress,
  // so a test can act from inside a callback and already find that call in the log.
  std::function<void(const std::string&)> onCall;

  // One string per callback in the order they came, for example "CollisionEnter:Ground"; the frame
  // is left out.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const Entry& e : log) out.push_back(e.call + ":" + e.other);
    return out;
  }
  // Matches the call name alone, such as "CollisionStay", whatever the other object was.
  int Count(const std::string& call) const {
    int n = 0;
    for (const Entry& e : log) n += e.call == call;
    return n;
  }

  // Trigger overlaps are logged on enter and exit only, while solid contacts are also logged for
  // the steps in which they stay.
  void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other.Name()); }
  void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other.Name()); }
  void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c.gameObject->Name()); }
  void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c.gameObject->Name()); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.gameObject->Name()); }

 private:
  void Note(const char* call, const std::string& other) {
    log.push_back({call, other, GetWorld().GetTime().FrameCount()});
    if (onCall) onCall(call);
  }
};

class PhysicsScene {
 public:
  // 0.02 s frames: one physics step per frame keeps frame and step numbers the same.
  test::TestWorld t{0.02f};

  engine::World& World() { return t.World(); }
  engine::PhysicsWorld& Physics() { return World().Module<engine::PhysicsWorld>(); }

  // The position is set after parenting and in world space, so a child's coordinates are not
  // relative to its parent.
  engine::GameObject& Object(const std::string& name, const engine::Vector3& at,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& go = t.Create(name, parent);
    go.GetTransform().SetPosition(at);
    return go;
  }
  // The fields are set once AddComponent has returned, so the component briefly exists with its
  // default size and as whatever kind of collider it starts out as.
  engine::BoxCollider& Box(engine::GameObject& go, const engine::Vector3& size, bool trigger = false) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  engine::SphereCollider& Sphere(engine::GameObject& go, float radius, bool trigger = false) {
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  engine::Rigidbody& Body(engine::GameObject& go, bool kinematic, float mass = 1.0f) {
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.isKinematic = kinematic;
    body.mass = mass;
    return body;
  }
  Recorder& Record(engine::GameObject& go) { return go.AddComponent<Recorder>(); }
};

}  // namespace physics_test
