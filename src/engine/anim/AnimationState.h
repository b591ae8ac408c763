#pragma once
// engine::anim::AnimationState: one thing an AnimationPlayer can play (a clip, a 2D mixer), with its
// own time, speed, weight and end event. States belong to their player and live as long as it does;
// keep a reference to one only while the player exists.
//
// Time: NormalizedTime() counts whole loops plus the fraction of the current one (1.5 = halfway
// through the second loop). A non-looping state stops at 1 and holds its last pose; it keeps
// counting as playing until it is faded out or stopped. Playing backwards (negative speed) runs
// towards 0 and never fires the end event.
//
// End event: one callback per play. SetEndEvent replaces the callback, it never adds a second one,
// and every play of the state clears it. A non-looping state fires it once, on the frame it reaches
// its end; a looping state fires it at the end of each loop (at most once a frame). Once another
// state is played, this one is fading out and fires nothing. It runs after the frame's pose is
// written, so it may play something else or set a new end event.
#include <functional>

#include "engine/anim/PoseBlender.h"

namespace engine::anim {

class AnimationState {
 public:
  virtual ~AnimationState() = default;
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  virtual float Length() const = 0;  // seconds of one loop at speed 1
  virtual bool IsLooping() const = 0;

  // Counts as playing from the start of a fade towards it until it has faded out to weight 0.
  bool IsPlaying() const { return playing_; }
  float Weight() const { return weight_; }
  float TargetWeight() const { return targetWeight_; }
  bool IsFading() const { return weight_ != targetWeight_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  float NormalizedTime() const { return static_cast<float>(loops_) + fraction_; }
  void SetNormalizedTime(float normalizedTime);
  float Time() const { return fraction_ * Length(); }  // seconds into the current loop
  void SetTime(float seconds) { SetNormalizedTime(seconds / Length()); }

  void SetEndEvent(std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
    ++endEventVersion_;
  }
  void ClearEndEvent() { SetEndEvent(nullptr); }
  bool HasEndEvent() const { return static_cast<bool>(onEnd_); }

 protected:
  AnimationState() = default;

  // Resolves the parts the state animates below `root`, once, when the state is made.
  virtual void Bind(PoseBlender& pose, Transform& root) = 0;
  // Adds this frame's samples, scaled by `weight`, to the pose.
  virtual void Accumulate(PoseBlender& pose, float weight) const = 0;
  // 0..1 within the current loop (1 once a non-looping state has reached its end).
  float LoopFraction() const { return fraction_; }

 private:
  friend class AnimationPlayer;

  // Moves the weight towards its target and the time on; notes a reached end.
  void Advance(float deltaTime, float fadeDeltaTime);
  void AdvanceWeight(float fadeDeltaTime);
  void AdvanceTime(float deltaTime);
  // Starts a play: from the beginning unless it is still playing with time left.
  void BeginPlay();
  void FadeTo(float target, float duration);
  void Halt();
  void FireEndEventIfDue();

  std::function<void()> onEnd_;
  unsigned endEventVersion_ = 0;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadeSpeed_ = 0.0f;  // weight per second
  float speed_ = 1.0f;
  float fraction_ = 0.0f;  // 0..1 within the current loop
  int loops_ = 0;
  bool playing_ = false;
  bool endReached_ = false;  // non-looping: the end was reached during this play
  bool endDue_ = false;      // the end event fires after this frame's pose
};

}  // namespace engine::anim
