#pragma once
// engine::anim::AnimationClip: an immutable animation as data: a name, a length in seconds, a loop
// flag and one TransformCurve per animated part. Clips are shared (std::shared_ptr<const
// AnimationClip>) between every player that plays them; they never refer to scene objects, so one
// clip serves every character with the same part names.
//
// Needs: length > 0 and every channel's keys in ascending time order. Breaking that is a
// programmer's error and throws std::invalid_argument; content goes through LoadClip (ClipLoader.h),
// which reports bad files instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TransformCurve.h"

namespace engine::anim {

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool looping, std::vector<TransformCurve> curves);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool IsLooping() const { return looping_; }
  const std::vector<TransformCurve>& Curves() const { return curves_; }

 private:
  std::string name_;
  float length_;
  bool looping_;
  std::vector<TransformCurve> curves_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine::anim
