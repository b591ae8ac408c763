#pragma once
// engine::anim::ClipState: the state of one clip on one player (see AnimationState.h for time,
// weight and the end event).
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipBinding.h"

namespace engine::anim {

class ClipState final : public AnimationState {
 public:
  explicit ClipState(ClipPtr clip) : clip_(std::move(clip)) {}

  const ClipPtr& Clip() const { return clip_; }
  float Length() const override { return clip_->Length(); }
  bool IsLooping() const override { return clip_->IsLooping(); }

 protected:
  void Bind(PoseBlender& pose, Transform& root) override { binding_.Bind(*clip_, pose, root); }
  void Accumulate(PoseBlender& pose, float weight) const override {
    binding_.Accumulate(*clip_, LoopFraction() * clip_->Length(), pose, weight);
  }

 private:
  ClipPtr clip_;
  ClipBinding binding_;
};

}  // namespace engine::anim
