#pragma once
// engine::anim::ClipBinding: the curves of one clip bound to pose slots of one player. Binding
// resolves each curve's path below the player's object once, when a state is made; a curve whose
// part is missing then is ignored for good (with one warning), so sampling a frame touches no
// strings and allocates nothing.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBlender.h"

namespace engine::anim {

class ClipBinding {
 public:
  void Bind(const AnimationClip& clip, PoseBlender& pose, Transform& root);
  // Samples the clip at `seconds` into the pose with `weight`.
  void Accumulate(const AnimationClip& clip, float seconds, PoseBlender& pose, float weight) const;

 private:
  std::vector<int> slots_;  // one per curve of the clip
};

}  // namespace engine::anim
