/*
 * Carries each call on a tween handle to the record its manager keeps. Setters ask the manager's
 * Edit for that record; when there is none they change nothing and still return the handle, so a
 * call chain carries on. The two timing setters throw once the record has a parent, because a
 * sequence has computed the part's place by then. Sequence methods pass the new part, interval or
 * callback to the manager, and throw on an empty handle where the setters would do nothing.
 */
#include "engine/tween/Tween.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A tween keeps one callback of each kind: a new one replaces the old (which, when it is the one
// running, stays alive until it returns).
void Replace(CallbackList<void()>& slot, std::function<void()> callback) {
  // The slot is a list, so adding without clearing first would leave the old callback running
  // beside the new one.
  slot.Clear();
  slot.Add(std::move(callback));
}

void RefuseTimingChangeInSequence(const detail::TweenRecord& r, const char* what) {
  if (r.parent != detail::kNoRecord)
    throw std::logic_error(std::string("Tween::") + what +
                           ": the tween is part of a sequence already; set its timing before adding it");
}

}  // namespace

TweenManager& Sequence::Manager() const {
  // Catches only a handle that never had a manager; the handle of an ended sequence still gets
  // through to the manager.
  if (!manager_)
    throw std::logic_error("Sequence: an empty handle; make sequences with TweenManager::CreateSequence()");
  return *manager_;
}

bool Tween::IsActive() const { return manager_ && manager_->Find(*this); }

bool Tween::IsPlaying() const {
  const auto* r = manager_ ? manager_->Find(*this) : nullptr;
  // A tween waiting out its delay counts as playing, since only the pause flag is tested.
  return r && !r->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (ease == Ease::Custom)
    throw std::invalid_argument("Tween::SetEase(Ease::Custom): pass the curve itself, SetEase(function)");
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) r->ease = EaseFunctionOf(ease);
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  // Tested before the lookup, so an empty curve throws even when the tween has ended.
  if (!curve) throw std::invalid_argument("Tween::SetEase: the custom curve is empty");
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) {
    r->extras->customEase = std::move(curve);
    // A null ease is what makes Render call customEase, so the two must change together.
    r->ease = nullptr;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) {
    RefuseTimingChangeInSequence(*r, "SetDelay");
    // The comparison is written so that a negative delay, and NaN too, becomes 0.
    r->delay = seconds > 0.0f ? seconds : 0.0f;
    // Waiting is a negative position: a delay of 0.25 starts at -0.25, and Step renders nothing
    // until the sum reaches 0. Once started, the position is left alone.
    if (!r->started) r->position = -static_cast<double>(r->delay);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) {
    RefuseTimingChangeInSequence(*r, "SetLoops");
    // Every negative count becomes -1 (endless) and 0 becomes 1, so Render can multiply the
    // duration by any count that is not negative.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) r->relative = relative;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::LinkTo(const Object& object) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) r->link = object.GetHandle();
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr)
    Replace(r->extras->onComplete, std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) {
    Replace(r->extras->onStepComplete, std::move(callback));
    // The flag mirrors the list, so Render can pass over tweens without a callback by testing the
    // record alone.
    r->hasStepCallback = !r->extras->onStepComplete.Empty();
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) {
    Replace(r->extras->onUpdate, std::move(callback));
    r->hasUpdateCallback = !r->extras->onUpdate.Empty();
  }
  return *this;
}

bool Tween::Retarget(float to) { return manager_ && manager_->Retarget(*this, to); }

void Tween::Pause() {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) r->paused = true;
}

void Tween::Play() {
  if (auto* r = manager_ ? manager_->Edit(*this) : nullptr) r->paused = false;
}

void Tween::Kill(bool complete) {
  // KillIndex gets a bare index, and slots are reused, so the handle must be matched first or a
  // later tween in the slot could be killed.
  if (manager_ && manager_->Find(*this)) manager_->KillIndex(index_, complete);
}

float Tween::Duration() const {
  const auto* r = manager_ ? manager_->Find(*this) : nullptr;
  return r ? r->duration : 0.0f;
}

// ---------------------------------------------------------------- Sequence

Sequence& Sequence::Append(Tween tween) {
  Manager().AddPart(*this, TweenManager::SequencePlace::End, 0.0, tween);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  Manager().AddPart(*this, TweenManager::SequencePlace::WithLast, 0.0, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  Manager().AddPart(*this, TweenManager::SequencePlace::At, atSeconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Manager().AddInterval(*this, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Manager().AddCallback(*this, TweenManager::SequencePlace::End, 0.0, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  Manager().AddCallback(*this, TweenManager::SequencePlace::At, atSeconds, std::move(callback));
  return *this;
}

}  // namespace engine
