#pragma once
// engine::anim::AnimationPlayer: plays clips and 2D mixers on its object's parts, with cross-fades.
// It needs the object's Animator to run: the Animator advances the player and writes its pose once
// a frame, and a disabled Animator (a ragdoll took over) freezes both. Awake adds an Animator when
// the object has none.
//
// Playing:
// - Play(clip) cuts to the clip; Play(clip, fade) and Play(transition) cross-fade from the current
//   pose: the played state's weight rises linearly from where it is to 1 over the fade while every
//   other state falls to 0 over the same time; a state that reaches 0 stops playing.
// - A state keeps its time when played again while it still plays (no pop when switching back
//   during a fade); a stopped state, or a non-looping one that has reached its end, starts over.
// - Each play resets the state's speed (1 for a clip, the transition's speed for a transition) and
//   clears its end event; set them on the returned state.
// - IsPlaying(clip) is true for the target of a fade from its first frame, and for a faded-out state
//   until its weight reaches 0.
//
// Time: a state advances by frame time × player speed × state speed; fades by frame time × player
// speed. Game time (scaled) drives it.
//
// Misuse (a null clip, an empty mixer, a negative fade) throws std::invalid_argument.
#include <memory>
#include <vector>

#include "engine/anim/ClipState.h"
#include "engine/anim/ClipTransition.h"
#include "engine/anim/MixerState2D.h"
#include "engine/anim/MixerTransition2D.h"
#include "engine/anim/PoseBlender.h"
#include "engine/core/Component.h"

namespace engine::anim {

class AnimationPlayer : public Component {
 public:
  ClipState& Play(const ClipPtr& clip) { return Play(clip, 0.0f); }
  ClipState& Play(const ClipPtr& clip, float fadeDuration);
  ClipState& Play(const ClipTransition& transition) { return Play(transition, transition.fadeDuration); }
  ClipState& Play(const ClipTransition& transition, float fadeDuration);
  MixerState2D& Play(const MixerTransition2D& transition) {
    return Play(transition, transition.fadeDuration);
  }
  MixerState2D& Play(const MixerTransition2D& transition, float fadeDuration);
  // Plays a state of this player (one returned by GetOrCreateState or Play), keeping its speed.
  AnimationState& Play(AnimationState& state, float fadeDuration);

  // The state of a clip or a mixer transition, made (and bound) on first use without playing it.
  ClipState& GetOrCreateState(const ClipPtr& clip);
  MixerState2D& GetOrCreateState(const MixerTransition2D& transition);
  ClipState* FindState(const AnimationClip* clip) const;
  MixerState2D* FindState(const MixerTransition2D& transition) const;

  bool IsPlaying(const AnimationClip* clip) const;
  bool IsPlaying(const ClipPtr& clip) const { return IsPlaying(clip.get()); }
  bool IsPlaying(const ClipTransition& transition) const { return IsPlaying(transition.clip.get()); }
  bool IsPlaying(const MixerTransition2D& transition) const;

  // The state of the latest play (null before the first play and after Stop).
  AnimationState* Current() const { return current_; }
  // Stops every state; the pose stays as it is.
  void Stop();

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // One frame: advances the states, writes the pose, then fires due end events. The Animator calls
  // it; tests and tools may call it directly.
  void Evaluate(float deltaTime);

 protected:
  void Awake() override;

 private:
  struct Entry {
    const void* key;  // the clip, or the mixer transition object
    std::unique_ptr<AnimationState> state;
  };

  AnimationState* Find(const void* key) const;
  AnimationState& Add(const void* key, std::unique_ptr<AnimationState> state);
  static void CheckFade(float fadeDuration);

  std::vector<Entry> states_;
  PoseBlender pose_;
  AnimationState* current_ = nullptr;
  float speed_ = 1.0f;
};

}  // namespace engine::anim
