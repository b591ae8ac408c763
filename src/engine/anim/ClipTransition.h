#pragma once
// engine::anim::ClipTransition: a clip with the way to start it, as set up by a designer: the fade
// from whatever plays now and the playback speed. AnimationPlayer::Play(transition) applies both.
#include "engine/anim/AnimationClip.h"

namespace engine::anim {

struct ClipTransition {
  ClipPtr clip;
  float fadeDuration = 0.25f;  // seconds
  float speed = 1.0f;
};

}  // namespace engine::anim
