/*
 * Keeps one state for each clip or mixer transition, made on first use and reused by later plays.
 * The Play overloads find their state and hand it to the AnimationState overload, which starts it
 * and gives every state a fade target. Evaluate then moves times and weights on, blends the
 * weighted states into pose_, writes it and fires end events last.
 */
#include "engine/anim/AnimationPlayer.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace engine::anim {

void AnimationPlayer::Awake() {
  Animator* animator = GetGameObject().GetComponent<Animator>();
  if (!animator) animator = &GetGameObject().AddComponent<Animator>();
  animator->Attach(*this);
}

// The negation also refuses NaN. An infinite fade would give a fade speed of 0, so the weights
// would never arrive.
void AnimationPlayer::CheckFade(float fadeDuration) {
  if (!(fadeDuration >= 0.0f) || std::isinf(fadeDuration))
    throw std::invalid_argument("AnimationPlayer::Play: the fade duration must be 0 (a cut) or more seconds");
}

ClipState& AnimationPlayer::Play(const ClipPtr& clip, float fadeDuration) {
  ClipState& state = GetOrCreateState(clip);
  Play(state, fadeDuration);
  // Set after the shared Play, which leaves the speed alone, so a speed from an earlier play does
  // not carry over.
  state.SetSpeed(1.0f);
  return state;
}

ClipState& AnimationPlayer::Play(const ClipTransition& transition, float fadeDuration) {
  ClipState& state = GetOrCreateState(transition.clip);
  Play(state, fadeDuration);
  state.SetSpeed(transition.speed);
  return state;
}

MixerState2D& AnimationPlayer::Play(const MixerTransition2D& transition, float fadeDuration) {
  MixerState2D& state = GetOrCreateState(transition);
  Play(state, fadeDuration);
  state.SetSpeed(transition.speed);
  return state;
}

AnimationState& AnimationPlayer::Play(AnimationState& state, float fadeDuration) {
  // Checked before any state is touched, so a bad duration leaves the running fades as they were.
  CheckFade(fadeDuration);
  state.BeginPlay();
  // Each state fades from its present weight. With a fade of 0.5 s, one at 1 falls by 2 per second
  // and one at 0.5 by 1 per second, so both reach 0 together.
  for (Entry& entry : states_)
    if (entry.state.get() != &state) entry.state->FadeTo(0.0f, fadeDuration);
  state.FadeTo(1.0f, fadeDuration);
  current_ = &state;
  return state;
}

ClipState& AnimationPlayer::GetOrCreateState(const ClipPtr& clip) {
  if (!clip)
    throw std::invalid_argument("AnimationPlayer: the clip is null; load it with LoadClip before playing");
  if (ClipState* found = FindState(clip.get())) return *found;
  return static_cast<ClipState&>(Add(clip.get(), std::make_unique<ClipState>(clip)));
}

MixerState2D& AnimationPlayer::GetOrCreateState(const MixerTransition2D& transition) {
  if (MixerState2D* found = FindState(transition)) return *found;
  // The transition's address is the key, so a copy of a transition gets a state of its own, with
  // its own time and weight.
  return static_cast<MixerState2D&>(Add(&transition, std::make_unique<MixerState2D>(transition)));
}

AnimationState& AnimationPlayer::Add(const void* key, std::unique_ptr<AnimationState> state) {
  state->Bind(pose_, GetTransform());
  // The list holds pointers, so references to states handed out earlier, and current_, stay valid
  // when it grows.
  states_.push_back({key, std::move(state)});
  return *states_.back().state;
}

AnimationState* AnimationPlayer::Find(const void* key) const {
  for (const Entry& entry : states_)
    if (entry.key == key) return entry.state.get();
  return nullptr;
}

ClipState* AnimationPlayer::FindState(const AnimationClip* clip) const {
  // Clips and mixers share one list; the cast gives null for a state of the other kind as well as
  // for an unknown key.
  return dynamic_cast<ClipState*>(Find(clip));
}

MixerState2D* AnimationPlayer::FindState(const MixerTransition2D& transition) const {
  return dynamic_cast<MixerState2D*>(Find(&transition));
}

bool AnimationPlayer::IsPlaying(const AnimationClip* clip) const {
  const AnimationState* state = FindState(clip);
  return state && state->IsPlaying();
}

bool AnimationPlayer::IsPlaying(const MixerTransition2D& transition) const {
  const AnimationState* state = FindState(transition);
  return state && state->IsPlaying();
}

void AnimationPlayer::Stop() {
  // Halted states stay in the list and start from time 0 when played again; end events that were
  // due are discarded.
  for (Entry& entry : states_) entry.state->Halt();
  current_ = nullptr;
}

void AnimationPlayer::Evaluate(float deltaTime) {
  float totalWeight = 0.0f;
  for (Entry& entry : states_) {
    // Weights move before they are summed, so a state whose fade-out ends in this frame adds
    // nothing to the pose.
    entry.state->Advance(deltaTime * speed_, deltaTime * speed_);
    totalWeight += entry.state->Weight();
  }
  // With nothing weighted (never played, or stopped) the pose is left as it is.
  if (totalWeight > 0.0f) {
    pose_.Begin();
    for (const Entry& entry : states_)
      if (entry.state->Weight() > 0.0f) entry.state->Accumulate(pose_, entry.state->Weight());
    // The pose is written before end events fire, so a clip started by a callback first shows in
    // the next Evaluate.
    pose_.Apply();
  }
  // By index: an end event may play a new clip, which adds a state.
  for (std::size_t i = 0; i < states_.size(); ++i) states_[i].state->FireEndEventIfDue();
}

}  // namespace engine::anim
