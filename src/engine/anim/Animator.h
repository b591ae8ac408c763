#pragma once
// engine::anim::Animator: drives its object's pose from the AnimationPlayer on the same object, once
// a frame in LateUpdate (after Update, tweens and routines have chosen what to play, before the
// frame is drawn). While the Animator is disabled nothing advances and the pose stays exactly as it
// was: that is how a ragdoll takes the body over.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::anim {

class AnimationPlayer;

class Animator final : public Behaviour {
 public:
  AnimationPlayer* Player() const { return player_.Get(); }

  void LateUpdate() override;

 private:
  friend class AnimationPlayer;
  // One player per object: a second one is a programmer's error and throws std::logic_error.
  void Attach(AnimationPlayer& player);

  Ref<AnimationPlayer> player_;
};

}  // namespace engine::anim
