/*
 * Answers each gameplay signal through three small helpers, Impact, Sound and Bundle, which hold
 * the checks for a missing service, clip, bundle or player, so the handlers call them
 * unconditionally. Construct takes the optional services, Awake settles the player and Start
 * reports empty fields. OnEnable and OnDisable open and close the listening. All bundles share one
 * FeedbackPlayer, which is given its bundle just before each play.
 */
#include "gameplay/feedback/FeedbackManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/GameEvents.h"
#include "framework/signals/LevelSignals.h"

namespace Qorvex {

using Tervalo::Native::HapticImpactType;
using Tervalo::Native::HapticNotificationType;

// A service that is not bound leaves its member empty, which the handlers accept: without haptics
// the sounds and bundles still play, and the other way round.
void FeedbackManager::Construct(engine::di::Container& container) {
  _hapticsManager = container.TryResolve<HapticsManager>();
  _soundManager = container.TryResolve<Sounds::SoundManager>();
}

void FeedbackManager::Awake() {
  // A player assigned in content wins; next comes one already on this object, and only then is a
  // new one added.
  if (feedbackPlayer) return;
  auto* player = GetGameObject().GetComponent<engine::effects::FeedbackPlayer>();
  feedbackPlayer = player ? player : &GetGameObject().AddComponent<engine::effects::FeedbackPlayer>();
}

void FeedbackManager::Start() {
  std::string missing;
  // Builds one comma-separated list, so several empty fields give a single warning: with only
  // winFb and loseFb unset it reads "winFb, loseFb". powerFb is not checked because it is
  // optional.
  auto note = [&missing](bool set, const char* field) {
    if (set) return;
    missing += missing.empty() ? "" : ", ";
    missing += field;
  };
  note(glovePunchFb != nullptr, "glovePunchFb");
  note(glovePunchSound != nullptr, "glovePunchSound");
  note(gloveCollectSound != nullptr, "gloveCollectSound");
  note(winFb != nullptr, "winFb");
  note(loseFb != nullptr, "loseFb");
  note(powerSpawnSound != nullptr, "powerSpawnSound");
  note(powerDespawnSound != nullptr, "powerDespawnSound");
  note(winSound != nullptr, "winSound");
  if (!missing.empty())
    engine::Log::Warning("FeedbackManager on '{}': no {} set; those answers are skipped",
                         GetGameObject().Name(), missing);
}

void FeedbackManager::OnEnable() {
  // UI events come from the world's module and not from the signal bus, so they are hooked up
  // before the bus check and their haptic works without a bus.
  gameEvents_.Listen(GetWorld().Module<engine::ui::GameEvents>().Listeners(),
                     [this](const engine::ui::GameEventMessage& message) { OnGameEvent(message); });
  if (!_signalBus) return;
  subscriptions_.Subscribe<LevelCompleteSignal, &FeedbackManager::OnLevelComplete>(*_signalBus, this);
  subscriptions_.Subscribe<LevelFailSignal, &FeedbackManager::OnLevelFail>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::GloveMoveSignal, &FeedbackManager::OnGloveMove>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::GlovePunchSignal, &FeedbackManager::OnGlovePunch>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::GloveCollectSignal, &FeedbackManager::OnGloveCollect>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::PowerupStartSignal, &FeedbackManager::OnPowerupStart>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::PowerupEndSignal, &FeedbackManager::OnPowerupEnd>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::PlayerMoveStartSignal, &FeedbackManager::OnPlayerMove>(*_signalBus, this);
  subscriptions_.Subscribe<Signals::PlayerMoveStopSignal, &FeedbackManager::OnPlayerMove>(*_signalBus, this);
}

void FeedbackManager::OnDisable() {
  subscriptions_.Clear();
  gameEvents_.Reset();
}

void FeedbackManager::OnGameEvent(const engine::ui::GameEventMessage& message) {
  // An event without a living source gives no haptic.
  if (!message.source.Get()) return;
  if (_hapticsManager) _hapticsManager->PlayHapticSelection();
}

void FeedbackManager::OnLevelComplete() {
  // Calls the manager directly, with its own null check, because Impact covers impact haptics
  // only.
  if (_hapticsManager) _hapticsManager->PlayHapticNotification(HapticNotificationType::Success);
  Sound(winSound, Here());
  Bundle(winFb, Here());
}

void FeedbackManager::OnLevelFail() {
  Impact(HapticImpactType::Heavy);
  Bundle(loseFb, Here());
}

void FeedbackManager::OnGloveMove() { Impact(HapticImpactType::Medium); }

void FeedbackManager::OnGlovePunch(const Signals::GlovePunchSignal& signal) {
  Impact(HapticImpactType::Heavy);
  // The hit position comes from the signal, since the glove lands away from this object; the other
  // handlers use Here().
  Sound(glovePunchSound, signal.HitPosition);
  Bundle(glovePunchFb, signal.HitPosition);
}

void FeedbackManager::OnGloveCollect() {
  Impact(HapticImpactType::Heavy);
  Sound(gloveCollectSound, Here());
}

void FeedbackManager::OnPowerupStart() {
  Impact(HapticImpactType::Heavy);
  Sound(powerSpawnSound, Here());
  // Start and end of a powerup share powerFb and differ only in their sound.
  Bundle(powerFb, Here());
}

void FeedbackManager::OnPowerupEnd() {
  Impact(HapticImpactType::Heavy);
  Sound(powerDespawnSound, Here());
  Bundle(powerFb, Here());
}

void FeedbackManager::OnPlayerMove() { Impact(HapticImpactType::Medium); }

void FeedbackManager::Impact(HapticImpactType type) {
  if (_hapticsManager) _hapticsManager->PlayHapticImpact(type);
}

void FeedbackManager::Sound(const engine::audio::AudioClipPtr& clip, const engine::Vector3& at) {
  // Looked up on each call because the Ref can become empty when the sound manager goes away.
  Sounds::SoundManager* sounds = _soundManager.Get();
  if (sounds && clip) sounds->Spawn(clip, at, 1.0f, 1.0f);
}

void FeedbackManager::Bundle(const BundlePtr& bundle, const engine::Vector3& at) {
  engine::effects::FeedbackPlayer* player = feedbackPlayer.Get();
  if (!player || !bundle) return;
  // The player has a single bundle slot, so the bundle must be set before Play; it stays there
  // until the next answer replaces it.
  player->bundle = bundle;
  player->Play(at);
}

engine::Vector3 FeedbackManager::Here() const { return GetTransform().Position(); }

}  // namespace Qorvex
