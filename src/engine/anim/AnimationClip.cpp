/*
 * Checks a clip's data once, in the constructor; with no setters, every finished clip keeps these
 * rules.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine::anim {
namespace {

// Equal times pass and so do empty channels: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 throws.
template <class Key>
void CheckSorted(const std::vector<Key>& keys, const std::string& clip, const std::string& path) {
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time)
      throw std::invalid_argument(
          fmt::format("AnimationClip \"{}\": keys of \"{}\" must be in ascending time order", clip, path));
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping, std::vector<TransformCurve> curves)
    : name_(std::move(name)), length_(length), looping_(looping), curves_(std::move(curves)) {
  // Written as a negation so that NaN is refused as well. AnimationState divides its time step by
  // the length, so 0 must not get through.
  if (!(length_ > 0.0f))
    throw std::invalid_argument("AnimationClip \"" + name_ + "\": length must be greater than 0 seconds");
  for (const TransformCurve& curve : curves_) {
    CheckSorted(curve.position, name_, curve.path);
    CheckSorted(curve.rotation, name_, curve.path);
    CheckSorted(curve.scale, name_, curve.path);
  }
}

}  // namespace engine::anim
