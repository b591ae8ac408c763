#pragma once
// Qorvex::FeedbackManager: the level's feedback director. Gameplay announces what happened with
// signals; this answers each with a haptic, a one-shot sound and an effect bundle, in that order,
// synchronously inside the fire:
//
//   PlayerMoveStart / PlayerMoveStop   impact Medium
//   PowerupStart                       impact Heavy, powerSpawnSound, powerFb (optional)
//   PowerupEnd                         impact Heavy, powerDespawnSound, powerFb (optional)
//   GloveCollect                       impact Heavy, gloveCollectSound
//   GloveMove (per glove thrown)       impact Medium
//   GlovePunch (per glove landing)     impact Heavy, glovePunchSound and glovePunchFb at HitPosition
//   LevelFailSignal                    impact Heavy, loseFb
//   LevelCompleteSignal                notification Success, winSound, winFb
//   a UI game event with a sender      selection (none without a sender)
//
// Sounds play at volume 1 and pitch 1 at this object's position (the glove hit at the hit). Bundles
// play on `feedbackPlayer` (the FeedbackPlayer on this object when left empty; one is added when
// there is none), at this object's position except the glove hit. An empty bundle or clip is
// skipped; the ones expected to be set (all but powerFb) are named once in a warning at Start.
// Haptics obey the player's on/off choice and the phone's cooldown (HapticsManager); sounds and
// bundles play either way.
//
// Listened to while enabled, subscribed in the order: UI game events, LevelComplete, LevelFail,
// GloveMove, GlovePunch, GloveCollect, PowerupStart, PowerupEnd, PlayerMoveStart, PlayerMoveStop;
// removed in the same order.
// Needs: _signalBus (injected field); _hapticsManager and _soundManager, taken by Construct when the
// containers bind them. Without haptics (a platform with no Java bridge) or sounds the rest plays.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/effects/FeedbackBundle.h"
#include "engine/effects/FeedbackPlayer.h"
#include "engine/math/Types.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/EventList.h"
#include "engine/ui/GameEventMessage.h"
#include "feedback/haptics/HapticsManager.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/signals/FareboltSignals.h"

namespace Qorvex {

class FeedbackManager : public engine::Behaviour {
 public:
  using BundlePtr = std::shared_ptr<const engine::effects::FeedbackBundle>;

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  HapticsManager* _hapticsManager = nullptr;            // a project service: outlives every scene
  engine::Ref<Sounds::SoundManager> _soundManager;
  BundlePtr glovePunchFb;
  BundlePtr powerFb;
  engine::audio::AudioClipPtr glovePunchSound;
  engine::audio::AudioClipPtr gloveCollectSound;
  BundlePtr winFb;
  engine::audio::AudioClipPtr winSound;  // the win jingle
  BundlePtr loseFb;
  engine::audio::AudioClipPtr powerSpawnSound;
  engine::audio::AudioClipPtr powerDespawnSound;
  engine::Ref<engine::effects::FeedbackPlayer> feedbackPlayer;

  void Construct(engine::di::Container& container);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Signals = Farebolt::Helper::FareboltSignals;

  void OnGameEvent(const engine::ui::GameEventMessage& message);
  void OnLevelComplete();
  void OnLevelFail();
  void OnGloveMove();
  void OnGlovePunch(const Signals::GlovePunchSignal& signal);
  void OnGloveCollect();
  void OnPowerupStart();
  void OnPowerupEnd();
  void OnPlayerMove();

  void Impact(Tervalo::Native::HapticImpactType type);
  void Sound(const engine::audio::AudioClipPtr& clip, const engine::Vector3& at);
  void Bundle(const BundlePtr& bundle, const engine::Vector3& at);
  engine::Vector3 Here() const;

  engine::Listening gameEvents_;  // to the world's game events, while enabled
};

}  // namespace Qorvex
