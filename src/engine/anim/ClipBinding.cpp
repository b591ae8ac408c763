/*
 * Resolves a clip's curve paths to pose slots once, then feeds samples through those slots. slots_
 * runs parallel to clip.Curves(), so Bind must come before Accumulate and both must be given the
 * same clip.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::anim {
namespace {

std::uint8_t ChannelsOf(const TransformCurve& curve) {
  // Builds a bit mask from the channels that have keys: position and scale keys alone give 1 | 4 =
  // 5.
  std::uint8_t channels = 0;
  if (!curve.position.empty()) channels |= PoseBlender::Position;
  if (!curve.rotation.empty()) channels |= PoseBlender::Rotation;
  if (!curve.scale.empty()) channels |= PoseBlender::Scale;
  return channels;
}

}  // namespace

void ClipBinding::Bind(const AnimationClip& clip, PoseBlender& pose, Transform& root) {
  slots_.clear();
  slots_.reserve(clip.Curves().size());
  for (const TransformCurve& curve : clip.Curves()) {
    Transform* part = curve.path.empty() ? &root : root.Find(curve.path);
    if (!part)
      Log::Warning(
          "AnimationPlayer on \"{}\": clip \"{}\" animates \"{}\", which is not below it; that curve "
          "is ignored",
          root.GetGameObject().Name(), clip.Name(), curve.path);
    // A missing part still takes an entry, -1, so that slot i keeps belonging to curve i.
    slots_.push_back(part ? pose.Bind(*part, ChannelsOf(curve)) : -1);
  }
}

void ClipBinding::Accumulate(const AnimationClip& clip, float seconds, PoseBlender& pose,
                             float weight) const {
  const auto& curves = clip.Curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const int slot = slots_[i];
    if (slot < 0) continue;
    const TransformCurve& curve = curves[i];
    // Sample reads the first and last key at once, so an empty channel must not reach it.
    if (!curve.position.empty())
      pose.AddPosition(slot, TransformCurve::Sample(curve.position, seconds), weight);
    if (!curve.rotation.empty())
      pose.AddRotation(slot, TransformCurve::Sample(curve.rotation, seconds), weight);
    if (!curve.scale.empty()) pose.AddScale(slot, TransformCurve::Sample(curve.scale, seconds), weight);
  }
}

}  // namespace engine::anim
