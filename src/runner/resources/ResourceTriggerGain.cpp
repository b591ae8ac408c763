/*
 * Turns contact with a tagged pickup into a gain for the holder; if a check fails, the pickup
 * stays untouched.
 */
#include "runner/resources/ResourceTriggerGain.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceGainCollectible.h"

namespace Qorvex::Runner {

void ResourceTriggerGain::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& pickup = other.GetGameObject();
  if (!pickup.CompareTag(kResourceTag)) return;
  auto* collectible = pickup.GetComponent<ResourceGainCollectible>();
  if (!collectible) return;
  PlayerResourceBase* holder = PlayerResource.Get();
  if (!holder) return;

  holder->GainResource(collectible->ResourceData(), collectible->Gain());
  collectible->Collect();
  // Raised last, so listeners find the amount already added and can still read the collectible.
  onResourceGained.Invoke(*collectible);
}

}  // namespace Qorvex::Runner
