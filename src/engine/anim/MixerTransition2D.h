#pragma once
// engine::anim::MixerTransition2D: a 2D blend as set up by a designer: clips placed at points of a
// 2D parameter space (a lean left/right on x, forward on y, ...), the parameter to start with, and
// the fade and speed to start the blend with.
//
// The player makes one MixerState2D per transition object (keyed by its address) the first time it
// is played or asked for, copying the children then; edit the children before that.
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

struct MixerChild {
  ClipPtr clip;
  Vector2 position{0.0f};
};

struct MixerTransition2D {
  std::vector<MixerChild> children;
  Vector2 parameter{0.0f};
  float fadeDuration = 0.25f;  // seconds
  float speed = 1.0f;
};

}  // namespace engine::anim
