#pragma once
// engine::anim::MixerState2D: blends the clips of a MixerTransition2D by a 2D parameter.
//
// Weights: gradient-band interpolation over the clips' points. Each clip's weight is the smallest,
// over every other clip, of how far the parameter still lies on its side of the band between the
// two points (clamped to 0..1); the weights are then normalised to sum to 1. At a clip's point that
// clip has weight 1 and the others 0; between points the weights change linearly along the line
// that joins them; beyond the outermost points the nearest side holds.
//
// Time: the clips run in step by normalised time, so a blend of a slow and a fast walk cycle keeps
// their feet in phase. One loop lasts the weighted mean of the clips' lengths. The mixer loops when
// all its clips loop.
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/MixerTransition2D.h"

namespace engine::anim {

class MixerState2D final : public AnimationState {
 public:
  // Needs at least one child, every child with a clip; throws std::invalid_argument otherwise.
  explicit MixerState2D(const MixerTransition2D& transition);

  const Vector2& Parameter() const { return parameter_; }
  void SetParameter(const Vector2& parameter);

  std::size_t ChildCount() const { return children_.size(); }
  const ClipPtr& ChildClip(std::size_t index) const { return children_.at(index).clip; }
  float ChildWeight(std::size_t index) const { return children_.at(index).weight; }

  float Length() const override { return length_; }
  bool IsLooping() const override { return looping_; }

 protected:
  void Bind(PoseBlender& pose, Transform& root) override;
  void Accumulate(PoseBlender& pose, float weight) const override;

 private:
  struct Child {
    ClipPtr clip;
    Vector2 position;
    ClipBinding binding;
    float weight = 0.0f;
  };

  void UpdateWeights();
  float BandWeight(std::size_t i) const;

  std::vector<Child> children_;
  Vector2 parameter_;
  float length_ = 1.0f;
  bool looping_ = true;
};

}  // namespace engine::anim
