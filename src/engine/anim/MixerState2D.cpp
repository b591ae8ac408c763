/*
 * Turns a 2D parameter into one share per clip and plays the clips together with those shares. The
 * constructor and SetParameter both finish in UpdateWeights, which also derives the loop length,
 * so Length and Accumulate just read stored results.
 */
#include "engine/anim/MixerState2D.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine::anim {

MixerState2D::MixerState2D(const MixerTransition2D& transition) : parameter_(transition.parameter) {
  if (transition.children.empty())
    throw std::invalid_argument("MixerState2D: the transition has no children; add at least one clip");
  children_.reserve(transition.children.size());
  for (const MixerChild& child : transition.children) {
    if (!child.clip)
      throw std::invalid_argument("MixerState2D: a child has no clip; load it with LoadClip first");
    children_.push_back({child.clip, child.position, {}, 0.0f});
    looping_ = looping_ && child.clip->IsLooping();
  }
  UpdateWeights();
}

void MixerState2D::SetParameter(const Vector2& parameter) {
  if (parameter == parameter_) return;
  parameter_ = parameter;
  UpdateWeights();
}

float MixerState2D::BandWeight(std::size_t i) const {
  const Vector2 fromI = parameter_ - children_[i].position;
  float weight = 1.0f;
  for (std::size_t j = 0; j < children_.size(); ++j) {
    if (j == i) continue;
    const Vector2 band = children_[j].position - children_[i].position;
    const float bandLengthSq = glm::dot(band, band);
    if (bandLengthSq <= 0.0f) continue;  // two clips on one point share it
    // Projects the parameter onto the line to the other clip. With clips at (0, 0) and (2, 0) and
    // the parameter at (0.5, 0), the first gets 1 - 1/4 = 0.75 and the second 1 - 3/4 = 0.25.
    weight = std::min(weight, mathf::Clamp01(1.0f - glm::dot(fromI, band) / bandLengthSq));
  }
  return weight;
}

void MixerState2D::UpdateWeights() {
  float total = 0.0f;
  for (std::size_t i = 0; i < children_.size(); ++i) total += children_[i].weight = BandWeight(i);
  if (total <= 0.0f) {  // cannot happen with distinct points; guard against rounding anyway
    for (Child& c : children_) c.weight = 0.0f;
    children_.front().weight = total = 1.0f;
  }
  length_ = 0.0f;
  for (Child& c : children_) {
    // Normalised before use, so the length is a true mean: shares 0.75 and 0.25 of 1 s and 0.6 s
    // give 0.9 s.
    c.weight /= total;
    length_ += c.weight * c.clip->Length();
  }
}

void MixerState2D::Bind(PoseBlender& pose, Transform& root) {
  for (Child& c : children_) c.binding.Bind(*c.clip, pose, root);
}

void MixerState2D::Accumulate(PoseBlender& pose, float weight) const {
  // At fraction 0.5, clips of 1 s and 0.6 s are sampled at 0.5 s and 0.3 s.
  for (const Child& c : children_)
    if (c.weight > 0.0f)
      c.binding.Accumulate(*c.clip, LoopFraction() * c.clip->Length(), pose, weight * c.weight);
}

}  // namespace engine::anim
