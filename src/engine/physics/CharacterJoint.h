#pragma once
// engine::CharacterJoint: a ball-and-socket joint with twist and swing limits between the Rigidbody
// on its object and `connectedBody` (the world when empty), the joint of ragdoll limbs.
//
// - `anchor`, `axis` (the twist axis) and `swingAxis` are in this object's local space. The twist
//   turns about `axis` within [lowTwistLimit, highTwistLimit]; the swing leans about `swingAxis`
//   up to swing1Limit and about axis x swingAxis up to swing2Limit. Degrees.
// - The rest pose is the pose of the two bodies when the joint is (re)built: when it becomes live,
//   or when one of its bodies is rebuilt (a change of kinematic flag, mass or colliders).
// - Connected bodies do not collide with each other.
// - Built on Bullet's cone-twist constraint. Its symmetric twist span is centred between the two
//   twist limits.
// - enableProjection: Bullet has no projection (snapping a drifting joint back); the flag raises the
//   joint's error reduction at its limits instead, which pulls a stretched joint back faster.
// - enablePreprocessing: Bullet has no counterpart; stored only.
// Authored values are public fields; changes apply at the next physics step.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;

class CharacterJoint final : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0.0f};
  Vector3 axis{1.0f, 0.0f, 0.0f};
  Vector3 swingAxis{0.0f, 1.0f, 0.0f};
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;
  bool enableProjection = false;
  bool enablePreprocessing = true;

  // True while Bullet holds the joint (both bodies live).
  bool IsBuilt() const { return constraint_ != nullptr; }

 protected:
  void OnLifecycleEnabled() override;
  void OnLifecycleDisabled() override;

 private:
  friend class PhysicsWorld;

  using Params = std::array<float, 15>;
  Params Authored() const;

  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* bodyA_ = nullptr;  // registered bodies only
  Rigidbody* bodyB_ = nullptr;
  Ref<Rigidbody> connection_;  // connectedBody when the joint was last built
  Params applied_{};
  bool dirty_ = true;
  bool registered_ = false;
  std::size_t listIndex_ = 0;
};

}  // namespace engine
