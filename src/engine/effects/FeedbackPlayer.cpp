/*
 * Starts the effects a bundle lists and keeps a record of each: shake and flash ids, references to
 * burst copies, and a single punch tween. Stop, IsPlaying and Forget work from these records,
 * asking the world modules whether an id is still running. The player itself does no work per
 * frame; the modules and the copies run the effects once started.
 */
#include "engine/effects/FeedbackPlayer.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenManager.h"

namespace engine::effects {
namespace {

void Start(render::ParticleSystem& system, int count) {
  // A negative count is treated like 0 and plays the system as authored.
  if (count > 0) {
    system.Emit(count);
  } else {
    system.Play();
  }
}

}  // namespace

void FeedbackPlayer::Play() { Play(GetTransform().Position()); }

void FeedbackPlayer::Play(const Vector3& position) {
  if (stopPreviousOnPlay) Stop();
  // Without this pruning, a player that never stops its earlier plays would gather records for as
  // long as it lives. It runs before the bundle check, so an empty bundle still tidies up.
  Forget();
  if (!bundle) return;
  World& world = GetWorld();
  // A zero id means nothing was started, so it is not recorded.
  for (const CameraShakeEffect& shake : bundle->cameraShakes)
    if (auto id = world.Module<CameraShaker>().Shake(shake)) shakes_.push_back(id);
  for (const ScreenFlashEffect& flash : bundle->flashes)
    if (auto id = world.Module<ScreenFlash>().Flash(flash)) flashes_.push_back(id);
  for (const ParticleBurstEffect& burst : bundle->particleBursts) PlayBurst(burst, position);
  // All punches share one target and one tween, so with several in a bundle each completes the one
  // before it and the last is left swinging.
  for (const ScalePunchEffect& punch : bundle->scalePunches) PlayPunch(punch);
}

void FeedbackPlayer::PlayBurst(const ParticleBurstEffect& burst, const Vector3& position) {
  // The template wins over `particles` when both are set. The copy is recorded before its particle
  // system is looked up, so Stop can destroy it even if it has none.
  if (burst.particles) {
    GameObject& copy = Instantiate(*burst.particles, {.position = position});
    copies_.emplace_back(copy);
    if (auto* system = copy.GetComponentInChildren<render::ParticleSystem>()) Start(*system, burst.count);
    return;
  }
  if (render::ParticleSystem* system = particles.Get()) {
    system->GetTransform().SetPosition(position);
    Start(*system, burst.count);
  }
}

void FeedbackPlayer::PlayPunch(const ScalePunchEffect& punch) {
  // A target that was set and has been destroyed since means no punch, not a punch of this object.
  GameObject* target = punchTarget.GetHandle() ? punchTarget.Get() : &GetGameObject();
  // Returning here leaves an earlier punch_ as it was.
  if (!target) return;
  // Two punches on one scale would each start from the other's swing and end off the original.
  punch_.Complete();
  punch_ = GetWorld().Module<TweenManager>().PunchScale(target->GetTransform(), punch.amount, punch.duration,
                                                        punch.vibrato, punch.elasticity);
}

void FeedbackPlayer::Stop() {
  World& world = GetWorld();
  if (auto* shaker = world.FindModule<CameraShaker>())
    for (auto id : shakes_) shaker->Stop(id);
  if (auto* flash = world.FindModule<ScreenFlash>())
    for (auto id : flashes_) flash->Stop(id);
  punch_.Complete();
  // Copies that have already destroyed themselves read back as null and are skipped.
  for (const Ref<GameObject>& copy : copies_)
    if (GameObject* go = copy.Get()) world.Destroy(*go);
  if (render::ParticleSystem* system = particles.Get()) system->Stop();
  shakes_.clear();
  flashes_.clear();
  copies_.clear();
  punch_ = {};
}

bool FeedbackPlayer::IsPlaying() const {
  const World& world = GetWorld();
  const auto* shaker = world.FindModule<CameraShaker>();
  const auto* flash = world.FindModule<ScreenFlash>();
  for (auto id : shakes_)
    if (shaker && shaker->IsShaking(id)) return true;
  for (auto id : flashes_)
    if (flash && flash->IsFlashing(id)) return true;
  // A copy counts as playing for as long as it exists, whether or not particles are still visible.
  for (const Ref<GameObject>& copy : copies_)
    if (copy) return true;
  return punch_.IsActive();
}

void FeedbackPlayer::Forget() {
  World& world = GetWorld();
  const auto* shaker = world.FindModule<CameraShaker>();
  const auto* flash = world.FindModule<ScreenFlash>();
  // With no module, nothing can be running, so its ids count as ended.
  std::erase_if(shakes_, [&](auto id) { return !shaker || !shaker->IsShaking(id); });
  std::erase_if(flashes_, [&](auto id) { return !flash || !flash->IsFlashing(id); });
  std::erase_if(copies_, [](const Ref<GameObject>& copy) { return !copy; });
}

void FeedbackPlayer::OnDestroy() {
  // Shakes and flashes are the world's: they would outlive a player that is gone with its scene.
  World& world = GetWorld();
  if (auto* shaker = world.FindModule<CameraShaker>())
    for (auto id : shakes_) shaker->Stop(id);
  if (auto* flash = world.FindModule<ScreenFlash>())
    for (auto id : flashes_) flash->Stop(id);
}

}  // namespace engine::effects
